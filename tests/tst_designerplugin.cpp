// The Designer plugin: QUiLoader, pointed at the plugin's folder, makes a real TGroupList from a
// form and from what Designer drops on a form, with the form's property values.
#include <zarvel/list/tgrouplist.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QUiLoader>

using Zarvel::TGroupList;

using namespace Qt::StringLiterals;

namespace {
QPluginLoader &pluginLoader()
{
    static QPluginLoader loader(QStringLiteral(ZARVEL_DESIGNER_PLUGIN));
    return loader;
}

QDesignerCustomWidgetInterface *plugin()
{
    return qobject_cast<QDesignerCustomWidgetInterface *>(pluginLoader().instance());
}

QUiLoader *newLoader(QObject *parent)
{
    auto *loader = new QUiLoader(parent);
    loader->clearPluginPaths();
    loader->addPluginPath(QFileInfo(QStringLiteral(ZARVEL_DESIGNER_PLUGIN)).absolutePath());
    return loader;
}
} // namespace

class TestDesignerPlugin : public QObject
{
    Q_OBJECT

private slots:
    void describesTheListForDesigner()
    {
        QDesignerCustomWidgetInterface *list = plugin();
        QVERIFY2(list, qPrintable(pluginLoader().errorString()));
        QCOMPARE(list->name(), u"Zarvel::TGroupList"_s);
        QVERIFY(!list->isContainer());
        // uic writes this include into the generated code: it must name a header a user has.
        QVERIFY2(QFile::exists(QStringLiteral(ZARVEL_INCLUDE_DIR "/") + list->includeFile()),
                 qPrintable(list->includeFile()));
        QVERIFY(list->domXml().contains(u"class=\"Zarvel::TGroupList\""_s));
    }

    // The widget box shows a picture of the list, drawn at the size asked: at 64 px (4 px to a
    // unit of its 16-unit grid) the corner stays clear, the frame, the white rows and the group's
    // triangle lie where the grid puts them.
    void widgetBoxShowsThePictureOfAList()
    {
        QDesignerCustomWidgetInterface *list = plugin();
        QVERIFY(list);
        const QIcon icon = list->icon();
        QVERIFY(!icon.isNull());
        const QImage image = icon.pixmap(QSize(64, 64)).toImage();
        QCOMPARE(image.size(), QSize(64, 64));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
        QCOMPARE(image.pixelColor(4, 32), QColor(0x60, 0x70, 0x80));
        QCOMPARE(image.pixelColor(10, 52), QColor(Qt::white));
        QCOMPARE(image.pixelColor(15, 25), QColor(0x30, 0x40, 0x50));
    }

    void loaderMakesTheList()
    {
        QUiLoader *loader = newLoader(this);
        QVERIFY2(loader->availableWidgets().contains(u"Zarvel::TGroupList"_s),
                 qPrintable(loader->errorString()));

        QFile form(QStringLiteral(ZARVEL_TEST_DATA "/grouplistform.ui"));
        QVERIFY(form.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> window(loader->load(&form));
        QVERIFY2(window, qPrintable(loader->errorString()));
        // Without the plugin the loader would fall back to the class the form says it extends.
        // Asked through the meta-object: a static build's plugin carries a list of its own.
        QWidget *list = window->findChild<QWidget *>(u"books"_s);
        QVERIFY(list);
        QCOMPARE(list->metaObject()->className(), "Zarvel::TGroupList");
        QCOMPARE(list->property("itemHeight"), QVariant(24));
        QCOMPARE(list->property("groupShowCount"), QVariant(false));
        QCOMPARE(list->property("showNodes"), QVariant(TGroupList().showNodes()));
    }

    // A list dropped on a form comes with columns of each kind, and a program that loads the
    // form gets them, without Designer's sample rows.
    void whatDesignerDropsLoadsWithItsColumns()
    {
        QDesignerCustomWidgetInterface *list = plugin();
        QVERIFY(list);
        QByteArray xml = list->domXml().toUtf8();
        QBuffer buffer(&xml);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> widget(newLoader(this)->load(&buffer));
        QVERIFY(widget);
        QCOMPARE(widget->metaObject()->className(), "Zarvel::TGroupList");
        QCOMPARE(widget->objectName(), u"groupList"_s);
        const auto *groupList = qobject_cast<TGroupList *>(widget.get());
        QVERIFY(groupList);
        QCOMPARE(groupList->columnLayout(),
                 (QStringList{u"Name;150;ctText"_s, u"Progress;100;ctProgress"_s, u"Done;50;ctCheckBox"_s}));
        QCOMPARE(groupList->groupCount(), 0);
    }

    // The property Designer edits: one text per column, what is unreadable kept as it was.
    void columnLayoutSetsCaptionWidthAndType_data()
    {
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QStringList>("read");
        QTest::newRow("whole") << QStringList{u"Module;200;ctText"_s, u"Done;50;ctCheckBox"_s}
                               << QStringList{u"Module;200;ctText"_s, u"Done;50;ctCheckBox"_s};
        QTest::newRow("caption alone") << QStringList{u"Title"_s} << QStringList{u"Title;50;ctText"_s};
        QTest::newRow("caption and width")
            << QStringList{u"Title;120"_s} << QStringList{u"Title;120;ctText"_s};
        QTest::newRow("unreadable width and type")
            << QStringList{u"Title;wide;ctNothing"_s} << QStringList{u"Title;50;ctText"_s};
        QTest::newRow("a caption with a semicolon")
            << QStringList{u"Maße; B;80;ctURL"_s} << QStringList{u"Maße; B;80;ctURL"_s};
        QTest::newRow("none") << QStringList{} << QStringList{};
    }

    void columnLayoutSetsCaptionWidthAndType()
    {
        QFETCH(QStringList, layout);
        QFETCH(QStringList, read);
        TGroupList list;
        list.setColumnLayout(layout);
        QCOMPARE(list.columnLayout(), read);
        QCOMPARE(list.columns()->count(), read.size() + 1);
    }

    void aShorterColumnLayoutRemovesColumnsAndTheirSort()
    {
        TGroupList list;
        list.setColumnLayout({u"A"_s, u"B"_s, u"C;60;ctProgress"_s});
        list.addRow(list.addGroup(u"G"_s), {u"a"_s, u"b"_s, u"30"_s});
        list.sortByColumn(3);
        QCOMPARE(list.sortColumn(), 3);
        list.setColumnLayout({u"A"_s});
        QCOMPARE(list.columns()->count(), 2);
        QCOMPARE(list.sortColumn(), -1);
        QCOMPARE(list.columns()->logicalIndex(1), 1);
        QCOMPARE(list.columns()->logicalIndex(2), -1);
        // The list still sorts and paints with what is left.
        list.sortByColumn(1);
        QCOMPARE(list.sortColumn(), 1);
        QVERIFY(!list.grab().isNull());
    }

    // Inside Designer a list shows sample rows that suit its columns, made again when they change.
    void designerShowsSampleRowsThatFollowTheColumns()
    {
        QDesignerCustomWidgetInterface *list = plugin();
        QVERIFY(list);
        QDesignerFormEditorInterface core;
        list->initialize(&core);
        std::unique_ptr<QWidget> widget(list->createWidget(nullptr));
        auto *groupList = qobject_cast<TGroupList *>(widget.get());
        QVERIFY(groupList);
        groupList->setColumnLayout({u"Name"_s, u"Progress;100;ctProgress"_s});
        QCOMPARE(groupList->groupCount(), 2);
        QCOMPARE(groupList->groupAt(0)->rowCount(), 3);
        QTRY_COMPARE(groupList->nodeTexts(groupList->groupAt(0)->rowAt(1)).toStringList(),
                     (QStringList{u"Name 2"_s, u"40"_s}));

        groupList->setColumnLayout({u"Done;50;ctCheckBox"_s});
        QTRY_COMPARE(groupList->nodeTexts(groupList->groupAt(0)->rowAt(1)).toStringList(),
                     QStringList{u"1"_s});
    }
};

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
