#include "componentregistry.h"
#include "error.h"
#include "event.h"
#include "formreader.h"
#include "tcontrol.h"
#include "tfont.h"
#include "tform.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

class TTestItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(int Width MEMBER width)

public:
    explicit TTestItem(QObject *parent) : QObject(parent) {}
    QString caption;
    int width = 50;
};

class TTestItems : public QObject
{
    Q_OBJECT

public:
    explicit TTestItems(QObject *parent) : QObject(parent) {}
    Q_INVOKABLE QObject *add()
    {
        items.append(new TTestItem(this));
        return items.back();
    }
    QList<TTestItem *> items;
};

class TTestWidget : public TControl, public EventHost
{
    Q_OBJECT
    Q_PROPERTY(QString Text MEMBER text)
    Q_PROPERTY(int Count MEMBER count)
    Q_PROPERTY(bool Flag MEMBER flag)
    Q_PROPERTY(QColor Tint MEMBER tint)
    Q_PROPERTY(TKind Kind MEMBER kind)
    Q_PROPERTY(TOptions Options READ optionSet WRITE setOptionSet)
    Q_PROPERTY(TFont *Font READ fontSetting CONSTANT)
    Q_PROPERTY(TTestItems *Items READ itemList CONSTANT)
    Q_PROPERTY(QObject *Buddy MEMBER buddy)
    Q_PROPERTY(QImage Picture MEMBER picture)

public:
    enum TKind
    {
        kdPlain,
        kdFancy
    };
    Q_ENUM(TKind)
    enum TOption
    {
        opOne = 1,
        opTwo = 2,
        opFour = 4
    };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

    explicit TTestWidget(QWidget *parent)
        : TControl(parent), font(new TFont(this)), items(new TTestItems(this))
    {
        registerEvent(u"OnClick"_s, &OnClick);
    }
    TFont *fontSetting() const { return font; }
    TTestItems *itemList() const { return items; }
    TOptions optionSet() const { return options; }
    void setOptionSet(TOptions o) { options = o; }

    QString text;
    int count = 0;
    bool flag = false;
    QColor tint;
    TKind kind = kdPlain;
    TOptions options;
    TFont *font;
    TTestItems *items;
    QObject *buddy = nullptr;
    QImage picture;
    TNotifyEvent OnClick{"QObject*"};
};

// Records what the reader did once it had finished: references must be resolved by then.
class TTestHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *Partner MEMBER partner)

public:
    explicit TTestHelper(QObject *parent) : QObject(parent) {}
    Q_INVOKABLE void loaded() { partnerWhenLoaded = partner; }
    QObject *partner = nullptr;
    QObject *partnerWhenLoaded = nullptr;
};

class TTestForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TTestWidget *Widget1 MEMBER Widget1)
    Q_PROPERTY(TTestHelper *Helper1 MEMBER Helper1)

public:
    void load(const QByteArray &json, const QString &dir = QString()) { FormReader(this).read(json, dir); }

    TTestWidget *Widget1 = nullptr;
    TTestHelper *Helper1 = nullptr;
    QObject *clickedBy = nullptr;

public slots:
    void WidgetClick(QObject *Sender) { clickedBy = Sender; }
    void CountedClick(int) {}
};

class FormReaderTest : public QObject
{
    Q_OBJECT

private:
    static QByteArray resource(const QString &widgetExtra = QString(), const QString &helperExtra = QString(),
                               const QString &formExtra = QString())
    {
        return uR"({"class": "TTestForm", "name": "Form1", "ClientWidth": 300, "ClientHeight": 200 %3,
  "children": [
    {"class": "TTestWidget", "name": "Widget1", "Left": 5, "Top": 6, "Width": 70, "Height": 20,
     "Text": "Hallo", "Count": 3, "Flag": true, "Tint": "#3768B9", "Kind": "kdFancy",
     "Options": ["opOne", "opFour"], "Font": {"Name": "Tahoma", "Size": 14, "Style": ["fsBold"]},
     "Items": [{"Caption": "A", "Width": 200}, {"Caption": "B"}], "Buddy": "Helper1",
     "OnClick": "WidgetClick" %1},
    {"class": "TTestHelper", "name": "Helper1", "Partner": "Widget1" %2}
  ]})"_s.arg(widgetExtra, helperExtra, formExtra)
            .toUtf8();
    }

private slots:
    void initTestCase()
    {
        auto &registry = ComponentRegistry::instance();
        registry.add<TTestWidget>(u"TTestWidget"_s);
        registry.add<TTestHelper>(u"TTestHelper"_s);
    }

    void readsEveryKindOfSetting()
    {
        TTestForm form;
        form.load(resource());
        TTestWidget *w = form.Widget1;
        QVERIFY(w);
        QCOMPARE(w->objectName(), u"Widget1"_s);
        QCOMPARE(w->parentWidget(), &form);
        QCOMPARE(w->geometry(), QRect(5, 6, 70, 20));
        QCOMPARE(form.size(), QSize(300, 200));
        QCOMPARE(w->text, u"Hallo"_s);
        QCOMPARE(w->count, 3);
        QVERIFY(w->flag);
        QCOMPARE(w->tint, QColor(0x37, 0x68, 0xB9));
        QCOMPARE(w->kind, TTestWidget::kdFancy);
        QCOMPARE(w->options, TTestWidget::TOptions(TTestWidget::opOne | TTestWidget::opFour));
        QCOMPARE(w->font->size(), 14);
        QVERIFY(w->font->font().bold());
        QCOMPARE(w->items->items.size(), 2);
        QCOMPARE(w->items->items[0]->width, 200);
        QCOMPARE(w->items->items[1]->caption, u"B"_s);
        QCOMPARE(w->items->items[1]->width, 50);
        // A reference to a component that comes later in the resource, resolved before loaded().
        QCOMPARE(w->buddy, form.Helper1);
        QCOMPARE(form.Helper1->partnerWhenLoaded, w);
        QCOMPARE(form.Helper1->parent(), &form);

        w->OnClick.raise(w);
        QCOMPARE(form.clickedBy, w);
    }

    void readsPicturesRelativeToTheResource()
    {
        QTemporaryDir dir;
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.filePath(u"p.png"_s)));
        TTestForm form;
        form.load(resource(uR"(, "Picture": "p.png")"_s), dir.path());
        QCOMPARE(form.Widget1->picture.size(), QSize(3, 2));
    }

    void brokenResourceIsNamed_data()
    {
        QTest::addColumn<QString>("widgetExtra");
        QTest::addColumn<QString>("helperExtra");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown property")
            << uR"(, "Colour": "#000000")"_s << QString() << u"Widget1.Colour: unknown property"_s;
        QTest::newRow("unknown nested property")
            << uR"(, "Font": {"Nmae": "Tahoma"})"_s << QString() << u"Widget1.Font.Nmae: unknown property"_s;
        QTest::newRow("unknown item property") << uR"(, "Items": [{"Caption": "x", "Wdth": 3}])"_s
                                               << QString() << u"Widget1.Items[0].Wdth: unknown property"_s;
        QTest::newRow("unknown enum value")
            << uR"(, "Kind": "kdPlane")"_s << QString() << u"Widget1.Kind: unknown value 'kdPlane'"_s;
        QTest::newRow("unknown set member")
            << uR"(, "Options": ["opOne", "opThree"])"_s << QString() << u"Widget1.Options: unknown value"_s;
        QTest::newRow("unknown colour")
            << uR"(, "Tint": "clPink")"_s << QString() << u"Widget1.Tint: unknown colour 'clPink'"_s;
        QTest::newRow("wrong type") << uR"(, "Count": "drei")"_s << QString()
                                    << u"Widget1.Count: cannot take the value 'drei'"_s;
        QTest::newRow("fraction for a whole number")
            << uR"(, "Count": 2.5)"_s << QString() << u"Widget1.Count: cannot take"_s;
        QTest::newRow("unknown handler") << uR"(, "OnClick": "WidgetKlick")"_s << QString()
                                         << u"Widget1.OnClick: the form has no handler 'WidgetKlick'"_s;
        QTest::newRow("handler with other parameters")
            << uR"(, "OnClick": "CountedClick")"_s << QString()
            << u"Widget1.OnClick: handler 'CountedClick' takes (int)"_s;
        QTest::newRow("missing reference")
            << QString() << uR"(, "Partner": "Widget9")"_s << u"Helper1.Partner: no component 'Widget9'"_s;
        QTest::newRow("missing picture") << uR"(, "Picture": "nothere.png")"_s << QString()
                                         << u"Widget1.Picture: picture 'nothere.png' cannot be loaded"_s;
        QTest::newRow("unknown class")
            << QString() << uR"(, "children": [{"class": "TNothing", "name": "Nothing1"}])"_s
            << u"Nothing1: unknown class 'TNothing'"_s;
    }

    void brokenResourceIsNamed()
    {
        QFETCH(QString, widgetExtra);
        QFETCH(QString, helperExtra);
        QFETCH(QString, expected);
        TTestForm form;
        try {
            form.load(resource(widgetExtra, helperExtra));
            QFAIL("the resource loaded");
        } catch (const Error &e) {
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
    }

    void componentMissingForAFieldIsNamed()
    {
        TTestForm form;
        const QByteArray json = R"({"class": "TTestForm", "name": "Form1", "children": [
            {"class": "TTestHelper", "name": "Helper1"}]})";
        try {
            form.load(json);
            QFAIL("the resource loaded");
        } catch (const Error &e) {
            QCOMPARE(e.message(), u"Form1.Widget1: no component of that name in the form resource"_s);
        }
    }

    void malformedJsonIsReported()
    {
        TTestForm form;
        QVERIFY_THROWS_EXCEPTION(Error, form.load("{\"class\": \"TTestForm\", "));
    }
};

QTEST_MAIN(FormReaderTest)
#include "tst_formreader.moc"
