// The Designer plugin: QUiLoader, pointed at the plugin's folder, makes a real TGroupList from a
// form and from what Designer drops on a form, with the form's property values.
#include <zarvel/list/tgrouplist.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QUiLoader>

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
        QCOMPARE(list->name(), u"TGroupList"_s);
        QVERIFY(!list->isContainer());
        // uic writes this include into the generated code: it must name a header a user has.
        QVERIFY2(QFile::exists(QStringLiteral(ZARVEL_INCLUDE_DIR "/") + list->includeFile()),
                 qPrintable(list->includeFile()));
        QVERIFY(list->domXml().contains(u"class=\"TGroupList\""_s));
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
        QVERIFY2(loader->availableWidgets().contains(u"TGroupList"_s), qPrintable(loader->errorString()));

        QFile form(QStringLiteral(ZARVEL_TEST_DATA "/grouplistform.ui"));
        QVERIFY(form.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> window(loader->load(&form));
        QVERIFY2(window, qPrintable(loader->errorString()));
        // Without the plugin the loader would fall back to the class the form says it extends.
        // Asked through the meta-object: a static build's plugin carries a list of its own.
        QWidget *list = window->findChild<QWidget *>(u"books"_s);
        QVERIFY(list);
        QCOMPARE(list->metaObject()->className(), "TGroupList");
        QCOMPARE(list->property("itemHeight"), QVariant(24));
        QCOMPARE(list->property("groupShowCount"), QVariant(false));
        QCOMPARE(list->property("showNodes"), QVariant(TGroupList().showNodes()));
    }

    void whatDesignerDropsLoads()
    {
        QDesignerCustomWidgetInterface *list = plugin();
        QVERIFY(list);
        QByteArray xml = list->domXml().toUtf8();
        QBuffer buffer(&xml);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> widget(newLoader(this)->load(&buffer));
        QVERIFY(widget);
        QCOMPARE(widget->metaObject()->className(), "TGroupList");
        QCOMPARE(widget->objectName(), u"groupList"_s);
    }
};

QTEST_MAIN(TestDesignerPlugin)
#include "tst_designerplugin.moc"
