/*
 * Feeds JSON form resources to FormReader and checks either the objects it builds or the exact
 * text of the Zarvel::Error it throws. The small classes at the top give the reader properties of
 * many kinds to fill, and a form with slots for events to reach. The tests put their JSON together
 * from a fixed base text with extra keys spliced in, load it into a fresh form and read the result
 * back from members or by path. Component classes must be registered before a resource names them,
 * so initTestCase() does that ahead of the tests. Some later tests load the program's own TForm1
 * instead.
 */
#include "mainform.h"
#include <zarvel/appearance/tfont.h>
#include <zarvel/core/componentregistry.h>
#include <zarvel/core/error.h>
#include <zarvel/core/event.h>
#include <zarvel/core/formloaded.h>
#include <zarvel/form/formreader.h>
#include <zarvel/form/tcontrol.h>
#include <zarvel/form/tform.h>
#include <zarvel/list/glitem.h>
#include <zarvel/list/private/glitem_p.h>
#include <zarvel/list/registerlistclasses.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/widgets/tstatuspanels.h>
#include <zarvel/widgets/tstyledstatusbar.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using Zarvel::PGLItem;
using Zarvel::registerListClasses;
using Zarvel::TGLItem;
using Zarvel::TGroupList;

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

// The collection behind "Items". No test calls add() itself, so the reader has to find it through
// the meta-object, which is why it is Q_INVOKABLE. Each object in the JSON array needs one new
// item, whose properties are then set from that object's keys.
class TTestItems : public QObject
{
    Q_OBJECT

public:
    explicit TTestItems(QObject *parent) : QObject(parent) {}
    Q_INVOKABLE QObject *add()
    {
        // The collection is the item's QObject parent and deletes it; the list holds plain
        // pointers and frees nothing.
        items.append(new TTestItem(this));
        return items.back();
    }
    QList<TTestItem *> items;
};

// Font and Items have neither a setter nor a MEMBER, so the reader must fill the objects that
// already exist; most other properties are written directly. TControl stands first among the bases
// because moc needs the QObject base there, and Q_INTERFACES lets qobject_cast find the EventHost
// side.
class TTestWidget : public TControl, public Zarvel::EventHost
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::EventHost)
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
    Q_PROPERTY(int Limit READ limit WRITE setLimit)

public:
    enum TKind
    {
        kdPlain,
        kdFancy
    };
    // Puts the enumerator names into the meta-object, which is what allows the text "kdFancy" in a
    // resource to become a value. Renaming an enumerator therefore changes what a resource must
    // say.
    Q_ENUM(TKind)
    enum TOption
    {
        // One bit each, so that a set is the OR of its members: ["opOne", "opFour"] becomes 1 | 4
        // = 5.
        opOne = 1,
        opTwo = 2,
        opFour = 4
    };
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

    explicit TTestWidget(QWidget *parent)
        : TControl(parent), font(new TFont(this)), items(new TTestItems(this))
    {
        // Ties the resource key "OnClick" to this member by address. The constructor body runs
        // after all members are constructed, so the event already exists although it is declared
        // last.
        registerEvent(u"OnClick"_s, &OnClick);
    }
    TFont *fontSetting() const { return font; }
    TTestItems *itemList() const { return items; }
    TOptions optionSet() const { return options; }
    void setOptionSet(TOptions o) { options = o; }
    int limit() const { return 0; }
    void setLimit(int l)
    {
        // Exists to make a setter throw: 10 passes, 11 does not. Nothing is stored, and limit()
        // answers 0 whatever was set. The reader is expected to put the place in front of the
        // text, giving "Widget1.Limit: Limit too high".
        if (l > 10)
            throw Zarvel::Error(u"Limit too high"_s);
    }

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
    TNotifyEvent OnClick;
};

// Records what the reader did once it had finished: references must be resolved by then.
class TTestHelper : public QObject, public Zarvel::FormLoaded
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::FormLoaded)
    Q_PROPERTY(QObject *Partner MEMBER partner)

public:
    explicit TTestHelper(QObject *parent) : QObject(parent) {}
    // Copies the reference at the moment of the call. Were references resolved only afterwards,
    // partner would be set in the end but partnerWhenLoaded would stay null.
    void loaded() override { partnerWhenLoaded = partner; }
    QObject *partner = nullptr;
    QObject *partnerWhenLoaded = nullptr;
};

// Its properties Widget1 and Helper1 are filled with the components of the same names; a resource
// that lacks one of them is refused. Event handlers are named in the resource as text, so they
// have to be slots the meta-object knows.
class TTestForm : public TForm
{
    Q_OBJECT
    Q_PROPERTY(TTestWidget *Widget1 MEMBER Widget1)
    Q_PROPERTY(TTestHelper *Helper1 MEMBER Helper1)

public:
    // dir is the folder that relative picture names start from. The reader is a temporary that
    // ends with this statement, so whatever the form needs later must be settled when read()
    // returns. A Zarvel::Error passes through to the caller.
    void load(const QByteArray &json, const QString &dir = QString()) { FormReader(this).read(json, dir); }

    TTestWidget *Widget1 = nullptr;
    TTestHelper *Helper1 = nullptr;
    QObject *clickedBy = nullptr;
    PGLItem clickedItem = nullptr;
    // -1 is no column, so a handler that was never reached cannot be mistaken for one called with
    // a column.
    int clickedColumn = -1;

public slots:
    void WidgetClick(QObject *Sender) { clickedBy = Sender; }
    // Empty because it is only there to be refused: it takes an int where OnClick passes a
    // QObject*.
    void CountedClick(int) {}
    // The slot spells the middle type PGLItem, while the reader's messages spell it
    // Zarvel::TGLItem*; both must count as the same type for this handler to be accepted.
    void ItemClick(QObject *Sender, PGLItem Item, int Column)
    {
        clickedBy = Sender;
        clickedItem = Item;
        clickedColumn = Column;
    }
    // Same count as OnItemClick's parameters, another type in the middle.
    void IndexClick(QObject *, int, int) {}
};

// QtTest runs initTestCase() first and a slot with a _data partner once per row. Each test makes
// its own form, so apart from the registry no state passes from one to the next.
class FormReaderTest : public QObject
{
    Q_OBJECT

private:
    // moreChildren follows the two components with a comma of its own.
    static QByteArray resource(const QString &widgetExtra = QString(), const QString &helperExtra = QString(),
                               const QString &formExtra = QString(), const QString &moreChildren = QString())
    {
        // Each extra brings its own leading comma, and an empty one leaves valid JSON. An extra
        // may repeat a key of the base text, and many rows rely on the later one counting:
        // "Count": "drei" after "Count": 3 is read as 'drei'. The four texts go in with a single
        // arg() call, so a percent sign inside one is not taken for a placeholder.
        return uR"({"class": "TTestForm", "name": "Form1", "ClientWidth": 300, "ClientHeight": 200 %3,
  "children": [
    {"class": "TTestWidget", "name": "Widget1", "Left": 5, "Top": 6, "Width": 70, "Height": 20,
     "Text": "Hallo", "Count": 3, "Flag": true, "Tint": "#3768B9", "Kind": "kdFancy",
     "Options": ["opOne", "opFour"], "Font": {"Name": "Tahoma", "Size": 14, "Style": ["fsBold"]},
     "Items": [{"Caption": "A", "Width": 200}, {"Caption": "B"}], "Buddy": "Helper1",
     "OnClick": "WidgetClick" %1},
    {"class": "TTestHelper", "name": "Helper1", "Partner": "Widget1" %2} %4
  ]})"_s.arg(widgetExtra, helperExtra, formExtra, moreChildren)
            .toUtf8();
    }

    // A list of three columns with these further keys.
    static QString list(const QString &extra)
    {
        // Starts with the comma that moreChildren needs. The three empty objects make columns 0 to
        // 2, so a preview column of 2 is the last valid one and 3 is outside.
        return uR"(, {"class": "TGroupList", "name": "GroupList1", "Columns": [{}, {}, {}] %1})"_s.arg(extra);
    }

    // Reads a value by its resource path, e.g. "GroupList1.PreviewSettings.Column".
    static QVariant valueAt(QObject *form, const QString &path)
    {
        // The first part is an object name, the middle parts lead through settings objects, and
        // the last is the value. For "GroupList1.PreviewSettings.Column" the loop runs once, to
        // reach PreviewSettings, and Column is read after it. A path needs at least two parts;
        // with one, the component's name would also be looked up as a property.
        const QStringList parts = path.split(u'.');
        QObject *object = form->findChild<QObject *>(parts.first());
        // Each step named as the resource names it, found as the reader finds it.
        const auto read = [](QObject *o, const QString &key) {
            return FormReader::resourceProperty(o->metaObject(), key).read(o);
        };
        for (qsizetype i = 1; object && i + 1 < parts.size(); ++i)
            object = read(object, parts.at(i)).value<QObject *>();
        // A step that finds no object gives an invalid QVariant, so the comparison in the test
        // fails instead of a null pointer being used.
        return object ? read(object, parts.last()) : QVariant();
    }

private slots:
    void initTestCase()
    {
        // The names must equal the "class" texts in the JSON. TTestForm is not added here: the
        // tests create the form themselves and the reader only fills it.
        auto &registry = Zarvel::ComponentRegistry::instance();
        registry.add<TTestWidget>(u"TTestWidget"_s);
        registry.add<TTestHelper>(u"TTestHelper"_s);
        registerListClasses();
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
        // The second item gives no Width, so the default of TTestItem has to survive the reading.
        QCOMPARE(w->items->items[1]->width, 50);
        // A reference to a component that comes later in the resource, resolved before loaded().
        QCOMPARE(w->buddy, form.Helper1);
        QCOMPARE(form.Helper1->partnerWhenLoaded, w);
        QCOMPARE(form.Helper1->parent(), &form);

        // Raises the event by hand to show that the name "WidgetClick" was really connected to the
        // slot, which stores its sender.
        w->OnClick.raise(w);
        QCOMPARE(form.clickedBy, w);
    }

    void readsPicturesRelativeToTheResource()
    {
        QTemporaryDir dir;
        // Sides of different length, so that swapped or default sizes would show. The picture is
        // named without a folder and found only through dir.
        QImage image(3, 2, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.filePath(u"p.png"_s)));
        TTestForm form;
        form.load(resource(uR"(, "Picture": "p.png")"_s), dir.path());
        QCOMPARE(form.Widget1->picture.size(), QSize(3, 2));
    }

    // Properties come from the resource in no fixed order; rules between them hold at the end.
    void validResourceLoads_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("preview column, then switched on")
            << resource({}, {}, {}, list(uR"(, "PreviewSettings": {"Column": 1, "Active": true})"_s))
            << u"GroupList1.PreviewSettings.Active"_s << QVariant(true);
        QTest::newRow("preview switched on, then its column")
            << resource({}, {}, {}, list(uR"(, "PreviewSettings": {"Active": true, "Column": 2})"_s))
            << u"GroupList1.PreviewSettings.Column"_s << QVariant(2);
        // At the time the settings are met the list may have no columns yet, so checking column 2
        // at once would refuse a valid resource.
        QTest::newRow("preview settings before the columns")
            << resource({}, {}, {}, uR"(, {"class": "TGroupList", "name": "GroupList1",
                               "PreviewSettings": {"Active": true, "Column": 2}, "Columns": [{}, {}, {}]})"_s)
            << u"GroupList1.PreviewSettings.Active"_s << QVariant(true);
        // The value is kept as given, because the column only has to exist while the preview is
        // active. The row "preview column outside the list" in the broken resources is the
        // counterpart with the preview on.
        QTest::newRow("column outside the list while the preview is off")
            << resource({}, {}, {}, list(uR"(, "PreviewSettings": {"Column": 9})"_s))
            << u"GroupList1.PreviewSettings.Column"_s << QVariant(9);
        // Settings the list takes and skips, as a resource for the original component sets them;
        // what follows them is still read.
        QTest::newRow("ShowHint of the list, skipped")
            << resource({}, {}, {}, list(uR"(, "ShowHint": true, "GroupItemHeight": 30)"_s))
            << u"GroupList1.GroupItemHeight"_s << QVariant(30);
        QTest::newRow("SortGroups of the sort settings, skipped")
            << resource(
                   {}, {}, {},
                   list(uR"(, "SortSettings": {"SortGroups": true, "AccessibleAscendingName": "auf"})"_s))
            << u"GroupList1.SortSettings.AccessibleAscendingName"_s << QVariant(u"auf"_s);
        QTest::newRow("empty set") << resource(uR"(, "Options": [])"_s) << u"Widget1.Options"_s
                                   << QVariant::fromValue(TTestWidget::TOptions());
    }

    void validResourceLoads()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, path);
        QFETCH(QVariant, expected);
        TTestForm form;
        // An exception leaving the test function would stop the run; caught here, it fails just
        // this row and shows the reader's message.
        try {
            form.load(json);
        } catch (const Zarvel::Error &e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(valueAt(&form, path), expected);
    }

    // Each row holds a resource and the whole message expected for it. The place starts at the
    // component's own name, not at the form's, and goes on with dots for nested settings and a
    // zero-based index for items, as in "Widget1.Items[0].Wdth".
    void brokenResourceIsNamed_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unknown property")
            << resource(uR"(, "Colour": "clBlack")"_s) << u"Widget1.Colour: unknown property"_s;
        // Only the class that names a setting as skipped skips it, and only by its exact name.
        QTest::newRow("skipped setting of another class")
            << resource(uR"(, "ShowHint": true)"_s) << u"Widget1.ShowHint: unknown property"_s;
        QTest::newRow("near miss of a skipped setting")
            << resource({}, {}, {}, list(uR"(, "ShowHints": true)"_s))
            << u"GroupList1.ShowHints: unknown property"_s;
        QTest::newRow("unknown nested property")
            << resource(uR"(, "Font": {"Nmae": "Tahoma"})"_s) << u"Widget1.Font.Nmae: unknown property"_s;
        QTest::newRow("unknown item property") << resource(uR"(, "Items": [{"Caption": "x", "Wdth": 3}])"_s)
                                               << u"Widget1.Items[0].Wdth: unknown property"_s;
        QTest::newRow("unknown enum value")
            << resource(uR"(, "Kind": "kdPlane")"_s) << u"Widget1.Kind: unknown value 'kdPlane'"_s;
        // The message shows the entire array, although only opThree is unknown.
        QTest::newRow("unknown set member") << resource(uR"(, "Options": ["opOne", "opThree"])"_s)
                                            << u"Widget1.Options: unknown value [\"opOne\",\"opThree\"]"_s;
        // A number is the wrong type for a set member, even though 1 is the value of opOne, so the
        // message differs from that for an unknown name.
        QTest::newRow("number in a set")
            << resource(uR"(, "Options": [1])"_s) << u"Widget1.Options: cannot take the value [1]"_s;
        QTest::newRow("unknown colour")
            << resource(uR"(, "Tint": "clPink")"_s) << u"Widget1.Tint: unknown colour 'clPink'"_s;
        QTest::newRow("wrong type") << resource(uR"(, "Count": "drei")"_s)
                                    << u"Widget1.Count: cannot take the value 'drei'"_s;
        // A fraction is refused, not cut down to 2.
        QTest::newRow("fraction for a whole number")
            << resource(uR"(, "Count": 2.5)"_s) << u"Widget1.Count: cannot take the value 2.5"_s;
        // Numbers Qt's widget geometry cannot hold: the controls' sums of them would overflow.
        const QString outOfRange = u": must be a whole number from -16777215 to 16777215"_s;
        QTest::newRow("place beyond the largest widget")
            << resource({}, {}, uR"(, "Left": 2147483647)"_s) << u"Form1.Left"_s + outOfRange;
        // This row and the next lie exactly one past the lower and the upper limit.
        QTest::newRow("negative place beyond the largest widget")
            << resource({}, {}, {}, list(uR"(, "Top": -16777216)"_s)) << u"GroupList1.Top"_s + outOfRange;
        QTest::newRow("whole number beyond the largest widget")
            << resource({}, {}, {}, list(uR"(, "GroupItemHeight": 16777216)"_s))
            << u"GroupList1.GroupItemHeight"_s + outOfRange;
        QTest::newRow("missing reference")
            << resource({}, uR"(, "Partner": "Widget9")"_s) << u"Helper1.Partner: no component 'Widget9'"_s;
        QTest::newRow("missing picture") << resource(uR"(, "Picture": "nothere.png")"_s)
                                         << u"Widget1.Picture: picture 'nothere.png' cannot be loaded"_s;
        QTest::newRow("unknown class")
            << resource({}, uR"(, "children": [{"class": "TNothing", "name": "Nothing1"}])"_s)
            << u"Nothing1: unknown class 'TNothing'"_s;
        // Index 2, because Widget1 and Helper1 take the places 0 and 1.
        QTest::newRow("child that is not an object")
            << resource({}, {}, {}, uR"(, "Widget2")"_s)
            << u"Form1.children[2]: must be an object, not 'Widget2'"_s;

        // What the components themselves refuse, named by where the resource set it.
        QTest::newRow("setter error")
            << resource(uR"(, "Limit": 11)"_s) << u"Widget1.Limit: Limit too high"_s;
        // The place is the settings object and not Column, since the rule joins two of its
        // properties: column 3 is wrong only because the preview is active.
        QTest::newRow("preview column outside the list")
            << resource({}, {}, {}, list(uR"(, "PreviewSettings": {"Column": 3, "Active": true})"_s))
            << u"GroupList1.PreviewSettings: Invalid Preview Column"_s;

        // A resource may set only what our classes declare, not what they inherit from Qt.
        QTest::newRow("objectName of a component")
            << resource(uR"(, "objectName": "Other")"_s) << u"Widget1.objectName: unknown property"_s;
        QTest::newRow("styleSheet of a component")
            << resource(uR"(, "styleSheet": "color: red")"_s) << u"Widget1.styleSheet: unknown property"_s;
        QTest::newRow("geometry of the form")
            << resource({}, {}, uR"(, "geometry": [0, 0, 9, 9])"_s) << u"Form1.geometry: unknown property"_s;
        QTest::newRow("objectName of a settings object") << resource(uR"(, "Font": {"objectName": "f"})"_s)
                                                         << u"Widget1.Font.objectName: unknown property"_s;
        QTest::newRow("inherited property of the list")
            << resource({}, {}, {}, list(uR"(, "frameShape": "NoFrame")"_s))
            << u"GroupList1.frameShape: unknown property"_s;

        // Events: the slot must take exactly what the event passes.
        QTest::newRow("unknown handler") << resource(uR"(, "OnClick": "WidgetKlick")"_s)
                                         << u"Widget1.OnClick: the form has no handler 'WidgetKlick'"_s;
        QTest::newRow("handler with other parameters")
            << resource(uR"(, "OnClick": "CountedClick")"_s)
            << u"Widget1.OnClick: handler 'CountedClick' takes (int), the event passes (QObject*)"_s;
        QTest::newRow("handler with another type of the same count")
            << resource({}, {}, {}, list(uR"(, "OnItemClick": "IndexClick")"_s))
            << u"GroupList1.OnItemClick: handler 'IndexClick' takes (QObject*,int,int), "
               u"the event passes (QObject*,Zarvel::TGLItem*,int)"_s;
    }

    void brokenResourceIsNamed()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        TTestForm form;
        try {
            form.load(json);
            QFAIL("the resource loaded");
        } catch (const Zarvel::Error &e) {
            // Compares the full text, so rewording a message in the reader or in a component means
            // changing its row here too.
            QCOMPARE(e.message(), expected);
        }
    }

    void itemEventReachesItsSlotWithItsArguments()
    {
        TTestForm form;
        form.load(resource({}, {}, {}, list(uR"(, "OnItemClick": "ItemClick")"_s)));
        auto *list = form.findChild<TGroupList *>(u"GroupList1"_s);
        QVERIFY(list);
        // Belongs to no list; it is only passed through, and the test compares its address.
        TGLItem item;
        list->OnItemClick.raise(list, &item, 2);
        QCOMPARE(form.clickedBy, list);
        QCOMPARE(form.clickedItem, &item);
        QCOMPARE(form.clickedColumn, 2);
    }

    void programFormLoadsCleanly()
    {
        // Turns any Qt warning during this test into a failure. It has to come before the form is
        // made, because the form loads its resource while it is being constructed.
        QTest::failOnWarning(QRegularExpression(u".*"_s));
        TForm1 form;
        QCOMPARE(form.GroupList1->previewSettings()->column(), 6);
        QVERIFY(form.GroupList1->OnItemClick.isAssigned());
        QVERIFY(form.GroupList1->OnGroupClick.isAssigned());
        QVERIFY(form.chkVorschauaktiv->OnClick.isAssigned());
        QVERIFY(form.OnCreate.isAssigned());
    }

    // The handlers write two status panels; a resource may give the bar fewer.
    void programFormTakesAStatusBarOfFewerPanels_data()
    {
        QTest::addColumn<int>("panels");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
    }

    void programFormTakesAStatusBarOfFewerPanels()
    {
        QFETCH(int, panels);
        QFile file(u":/ui/mainform.json"_s);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString json = QString::fromUtf8(file.readAll());
        // The bar's panel list: the first "Panels" array, cut down to its first panels.
        const qsizetype start = json.indexOf(u"\"Panels\": ["_s);
        QVERIFY(start >= 0);
        // Plain text search, not JSON parsing: it holds only while no panel contains a square
        // bracket or a nested object, since the first closing bracket or brace is taken as the
        // end.
        const qsizetype open = json.indexOf(u'[', start), close = json.indexOf(u']', open);
        QStringList items;
        // Stops at the array's closing bracket, so that objects further on in the resource are not
        // collected.
        for (qsizetype at = json.indexOf(u'{', open); at >= 0 && at < close; at = json.indexOf(u'{', at + 1))
            items.append(json.mid(at, json.indexOf(u'}', at) - at + 1));
        // Guards the cutting above: if the resource gets another number of panels or another
        // layout, the test fails here and not with a puzzling result later.
        QCOMPARE(items.size(), 2);
        // The length includes both brackets, which are written anew: 0 panels gives [], and 1
        // gives the first object alone between brackets.
        json.replace(open, close - open + 1, u'[' + items.mid(0, panels).join(u',') + u']');

        TForm1 form(json.toUtf8());
        QCOMPARE(form.StatusBar1->panels()->count(), panels);
        if (panels > 0)
            QCOMPARE(form.StatusBar1->panels()->item(0)->text(), u"Programm: Norvik.Sendra Plus"_s);
        // Calls the handler directly. Nothing is compared afterwards; it only has to return with
        // the panels the bar has.
        form.GroupList1GroupClick(form.GroupList1, form.GroupList1->focusedNode());
    }

    void componentMissingForAFieldIsNamed()
    {
        TTestForm form;
        // Helper1 is there but Widget1 is not, though TTestForm declares a property for it. The
        // error names the form and the property, as there is no component to name.
        const QByteArray json = R"({"class": "TTestForm", "name": "Form1", "children": [
            {"class": "TTestHelper", "name": "Helper1"}]})";
        try {
            form.load(json);
            QFAIL("the resource loaded");
        } catch (const Zarvel::Error &e) {
            QCOMPARE(e.message(), u"Form1.Widget1: no component of that name in the form resource"_s);
        }
    }

    void malformedJsonIsReported()
    {
        TTestForm form;
        // The text breaks off inside the object. Only the type of the exception is checked, so the
        // wording of the parse error is free to change.
        QVERIFY_THROWS_EXCEPTION(Zarvel::Error, form.load("{\"class\": \"TTestForm\", "));
    }
};

// Creates the application object that widgets need before any of them is constructed. The moc
// include has to follow the classes, because they are declared in this .cpp and their meta-object
// code refers to them.
QTEST_MAIN(FormReaderTest)
#include "tst_formreader.moc"
