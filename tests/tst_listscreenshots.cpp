// The pictures of the list in docs/library.md, taken from offscreen grabs: the program's own
// scheme, the palette followed in a light and a dark palette, and right to left. Each picture
// is checked for what it is meant to show before it is written to ZARVEL_SCREENSHOT_DIR (the
// build's docs/screenshots unless given; the target `screenshots` writes docs/images/).
#include "mainform.h"
#include "support/pixelprobe.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QApplication>
#include <QDir>
#include <QtTest>

#include <memory>

using Zarvel::GroupListGeometry;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListColumns;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;
using namespace probe;

// Puts the list into four looks, grabs it, checks the grab and saves it as a picture. Two looks
// show the program's own form, built left to right or right to left; the other two show a list
// built by libraryList() with a light or dark palette. initTestCase() must come first, as it sets
// up the application object and the target folder. One background pixel tells whether the palette
// took effect, and a picture that fails its checks is not written.
class TestListScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void picture_data();
    void picture();

private:
    std::unique_ptr<TApplication> m_app;
    QDir m_folder;
};

namespace {
// Fixed and RightToLeft take the list from TForm1, Palette and Dark take it from libraryList().
enum class Look
{
    Fixed,
    Palette,
    Dark,
    RightToLeft
};

QPalette darkPalette()
{
    // This constructor derives the remaining colours from the one button colour; the roles set
    // below replace the derived ones.
    QPalette p(QColor(0x35, 0x35, 0x35));
    p.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::AlternateBase, QColor(0x30, 0x33, 0x38));
    p.setColor(QPalette::Text, QColor(0xE8, 0xE8, 0xE8));
    p.setColor(QPalette::WindowText, QColor(0xE8, 0xE8, 0xE8));
    p.setColor(QPalette::ButtonText, QColor(0xE8, 0xE8, 0xE8));
    p.setColor(QPalette::Highlight, QColor(0x3D, 0xAE, 0xE9));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::Link, QColor(0x7C, 0xB8, 0xFF));
    return p;
}

// The program's rows in a list of a library user's, who sets no fonts or colours.
std::unique_ptr<TGroupList> libraryList(const QPalette &palette)
{
    auto list = std::make_unique<TGroupList>();
    // Set on this list alone, so the application's palette stays unchanged for the other pictures.
    list->setPalette(palette);
    list->setFollowPalette(true);
    TGroupListColumns *columns = list->columns();
    // A plain column for index 0. The four from the layout table thus get 1 to 4, and text n of a
    // row shows in column n + 1.
    columns->append();
    const struct
    {
        const char16_t *caption;
        int width;
        TGroupListColumn::TColumnType type;
    } layout[] = {{u"Module", 150, TGroupListColumn::ctText},
                  {u"Started", 80, TGroupListColumn::ctText},
                  {u"Progress", 100, TGroupListColumn::ctProgress},
                  {u"Done", 50, TGroupListColumn::ctCheckBox}};
    for (const auto &c : layout) {
        TGroupListColumn *column = columns->append();
        column->setCaption(QString::fromUtf16(c.caption));
        column->setWidth(c.width);
        column->setColumnType(c.type);
    }
    list->setGroupColumnDisplay(TGroupList::gdHidden);
    list->setGroupShowCount(true);
    list->setGroupItemHeight(34);
    list->setHideSelection(false);
    TListGroup *glavo = list->addGroup(u"Norvik.Glavo 2009"_s);
    // The third text is the progress value and the fourth the check box state, "1" being ticked.
    list->addRow(glavo, {u"Adressbuch"_s, u"01.10.2008"_s, u"70"_s, u"0"_s});
    list->addRow(glavo, {u"Projektmodul"_s, u"01.10.2008"_s, u"60"_s, u"0"_s});
    list->addRow(glavo, {u"Firmenmodul"_s, u"01.08.2008"_s, u"100"_s, u"1"_s});
    TListGroup *sendra = list->addGroup(u"Norvik.Sendra Plus"_s);
    list->addRow(sendra, {u"Adressbuch"_s, u"01.12.2008"_s, u"30"_s, u"0"_s});
    list->addRow(sendra, {u"Aufgabenmodul"_s, u"01.12.2008"_s, u"95"_s, u"0"_s});
    // The selection is in the second group, away from the first group's row that picture() probes,
    // so the highlight colour cannot be mistaken for the background.
    list->selectNode(sendra->rowAt(0));
    list->sortByColumn(1);
    // The columns add up to 150 + 80 + 100 + 50 = 380 px and fit into the 400.
    list->resize(400, 250);
    return list;
}
} // namespace

// Has to be written at global scope, so it follows the closing of the unnamed namespace that holds
// Look.
Q_DECLARE_METATYPE(Look)

void TestListScreenshots::initTestCase()
{
    m_app = std::make_unique<TApplication>();
    m_app->initialize();
    m_app->setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
    // The fallback is relative to the working directory and applies when the variable is not set.
    m_folder.setPath(qEnvironmentVariable("ZARVEL_SCREENSHOT_DIR", u"screenshots"_s));
    // Creates missing parent folders as well, and succeeds if the folder is there already.
    QVERIFY(m_folder.mkpath(u"."_s));
}

void TestListScreenshots::cleanup()
{
    // The direction is global; without this, a right-to-left picture would turn the ones after it.
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

void TestListScreenshots::picture_data()
{
    QTest::addColumn<Look>("look");
    QTest::addColumn<QString>("file");
    QTest::newRow("the program's own scheme") << Look::Fixed << u"list-fixed.png"_s;
    QTest::newRow("the palette followed") << Look::Palette << u"list-palette.png"_s;
    QTest::newRow("a dark palette followed") << Look::Dark << u"list-dark.png"_s;
    QTest::newRow("right to left") << Look::RightToLeft << u"list-right-to-left.png"_s;
}

void TestListScreenshots::picture()
{
    QFETCH(Look, look);
    QFETCH(QString, file);
    // One of the two owners is filled, depending on the look, and list borrows from it. Both live
    // until the function ends, so the pointer stays valid for the grab.
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TGroupList> own;
    TGroupList *list = nullptr;
    if (look == Look::Fixed || look == Look::RightToLeft) {
        QApplication::setLayoutDirection(look == Look::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        form = std::make_unique<TForm1>();
        list = form->GroupList1;
        // The grab has to wait until the window is exposed, when its layout is in place.
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    } else {
        own = libraryList(look == Look::Dark ? darkPalette() : QApplication::palette());
        list = own.get();
        list->show();
        QVERIFY(QTest::qWaitForWindowExposed(list));
    }
    const QImage image = list->grab().toImage();

    // Each picture shows what its caption says: probed at a module row's blank end.
    const GroupListGeometry &geometry = TGroupListPrivate::get(list)->geometry;
    const QRect row = geometry.rowOf(list->groupAt(0)->rowAt(1)).rect;
    // Rows begin at the right when mirrored, so the blank end changes sides; 5 px keeps the probe
    // off the edge.
    const int blankX = list->isRightToLeft() ? row.left() + 5 : row.right() - 5;
    // The image is of the list with its header, so the viewport point is shifted into list
    // coordinates.
    const QPoint probe = list->viewport()->mapTo(list, QPoint(blankX, row.center().y()));
    const QColor background = pixel(image, probe);
    // Works both ways: the dark look must give a dark pixel, and the other three must not.
    QCOMPARE(isDark(background), look == Look::Dark);
    // Column 1 must reach to within 10 px of the row's right end, where mirroring puts it.
    if (look == Look::RightToLeft)
        QVERIFY(geometry.sectionRect(1).right() > row.width() - 10);

    const QString path = m_folder.filePath(file);
    // The format follows from the file name's suffix, and an existing picture of that name is
    // replaced.
    QVERIFY2(image.save(path), qPrintable(path));
}

QTEST_MAIN(TestListScreenshots)
#include "tst_listscreenshots.moc"
