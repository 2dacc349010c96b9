// Texts a user's data could hold, on the real main form: each is drawn inside its own cell or
// caption on one line, sorts the same way every time with unreadable values equal and ties kept,
// survives Check, New and the preview line, and shows as typed in the status bar, the Edit box
// and the accessible names, mark-up included.
#include "support/hostiletexts.h"
#include "support/listformfixture.h"
#include "support/modalbox.h"
#include "support/pixelprobe.h"
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tgrouplistcolumns.h>
#include <zarvel/list/tpreviewsettings.h>
#include <zarvel/widgets/tstatuspanels.h>
#include <zarvel/widgets/tstyledcheckbox.h>
#include <zarvel/widgets/tstyledstatusbar.h>
#include <zarvel/widgets/ttoolbarbutton.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QTextDocument>
#include <QtTest>

using Zarvel::GroupListGeometry;
using Zarvel::GroupListSection;
using Zarvel::PGLItem;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
const QStringList NewRow{u"Zeiterfassung"_s, u"01.10.2008"_s, u"40"_s,
                         u"01.07.2009"_s,    u"0"_s,          u"Erfassung von Zeitdaten"_s};
// "Projektmodul", the row the texts go into.
const QStringList Ordinary{u"Projektmodul"_s, u"01.10.2008"_s, u"60"_s,
                           u"01.07.2009"_s,   u"0"_s,          u"Verwaltung von Projektdaten"_s};

// What a panel shows of a text read plainly: line breaks of every kind become one.
QString plainlyShown(const QString &text)
{
    QTextDocument doc;
    doc.setPlainText(text);
    return doc.toPlainText();
}

int redPixels(const QImage &image, const QRect &rect)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = probe::pixel(image, {x, y});
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                ++n;
        }
    }
    return n;
}

// Pixels of a and b that differ outside every rect of allowed.
int changedOutside(const QImage &a, const QImage &b, const QList<QRect> &allowed)
{
    const QSize size = a.deviceIndependentSize().toSize();
    int changed = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QPoint p(x, y);
            if (std::any_of(allowed.begin(), allowed.end(), [p](const QRect &r) { return r.contains(p); }))
                continue;
            if (probe::pixel(a, p) != probe::pixel(b, p))
                ++changed;
        }
    }
    return changed;
}

// First and last pixel row in rect that holds ink differing from the background colour.
std::pair<int, int> inkRows(const QImage &image, const QRect &rect, const QColor &background)
{
    int first = -1, last = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (!probe::near(probe::pixel(image, {x, y}), background, 24)) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}
} // namespace

class HostileTextsTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drawnInsideItsCellOnOneLine_data() { table(); }
    void drawnInsideItsCellOnOneLine();
    void sortedTheSameWayEveryTime_data() { table(); }
    void sortedTheSameWayEveryTime();
    void survivesCheckNewAndThePreviewLine_data() { table(); }
    void survivesCheckNewAndThePreviewLine();
    void shownAsTypedInStatusBarEditBoxAndAccessibleNames_data() { table(); }
    void shownAsTypedInStatusBarEditBoxAndAccessibleNames();

private:
    // The one table: every hostile text in its place of an otherwise ordinary row, and rows with
    // fewer or more texts than columns.
    void table();
    void setPreview(bool on);
    PGLItem projektmodul() const { return f->row(0, 1); }

    std::unique_ptr<ListFormFixture> f;
};

void HostileTextsTest::init()
{
    f = std::make_unique<ListFormFixture>();
    QVERIFY(f->show(false));
    // Nothing selected or focused near the rows under test, so no highlight or frame moves.
    f->list->selectNode(nullptr);
    f->list->setFocusedNode(f->row(1, 2));
    f->list->clearFocus();
}

void HostileTextsTest::cleanup()
{
    QLocale::setDefault(QLocale::c());
    f.reset();
}

void HostileTextsTest::table()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("column");      // the column showing the hostile text; -1: all of them
    QTest::addColumn<bool>("unreadable"); // no number or date can be read from it
    for (const hostile::Case &c : hostile::cases()) {
        QStringList texts = Ordinary;
        texts[c.text] = c.value;
        QTest::newRow(c.what) << texts << int(c.text) + 1 << c.unreadable;
    }
    QTest::newRow("no texts") << QStringList() << -1 << false;
    QTest::newRow("one text") << Ordinary.mid(0, 1) << -1 << false;
    QTest::newRow("four texts, no done flag") << Ordinary.mid(0, 4) << -1 << false;
    QTest::newRow("five texts, no description") << Ordinary.mid(0, 5) << -1 << false;
    QTest::newRow("eight texts") << Ordinary + QStringList{u"sieben"_s, u"acht"_s} << -1 << false;
}

void HostileTextsTest::setPreview(bool on)
{
    TStyledCheckBox *box = f->form->chkVorschauaktiv;
    if (box->checked() != on)
        QTest::mouseClick(box, Qt::LeftButton, {}, box->boxRect().center());
    QCOMPARE(f->list->previewSettings()->active(), on);
    // The scroll bar comes and goes with the preview line; the grabs below need it settled.
    QTRY_COMPARE(f->list->verticalScrollBar()->isVisible(), on);
}

void HostileTextsTest::drawnInsideItsCellOnOneLine()
{
    QFETCH(QStringList, texts);
    QFETCH(int, column);
    TGroupList *list = f->list;
    const GroupListGeometry &geo = f->geo();
    TListGroup *group = list->groupAt(0);

    for (bool preview : {false, true}) {
        setPreview(preview);
        TGLTexts live = list->nodeTexts(projektmodul());
        live = Ordinary;
        list->nodeTexts(group->node())[0] = u"Norvik.Glavo 2009"_s;
        const QImage before = probe::grabOf(list->viewport());

        live = texts;
        // The group caption takes the same text, with the module's name where it is the one.
        const QString caption = column >= 1 ? texts.at(column - 1) : u"Norvik.Glavo 2009"_s;
        list->nodeTexts(group->node())[0] = caption;
        const QImage after = probe::grabOf(list->viewport());

        const QRect row = f->rectOf(projektmodul());
        QList<QRect> allowed{geo.captionClipRect(f->rectOf(group->node()), *group)};
        allowed << (column >= 0 ? geo.cellRect(row, column) : row);
        if (column == hostile::Description + 1)
            allowed << geo.previewRect(row);
        QCOMPARE(changedOutside(before, after, allowed), 0);

        // Line breaks, tabs and control characters leave the description on one line.
        if (preview && column == hostile::Description + 1) {
            const QRect band = geo.previewTextRect(row);
            const auto [top, bottom] = inkRows(after, band, list->color());
            const QFontMetrics fm(list->previewSettings()->font()->font());
            QVERIFY2(top < 0 || bottom - top < fm.height(),
                     qPrintable(
                         u"ink over %1 pixel rows, one line is %2"_s.arg(bottom - top + 1).arg(fm.height())));
        }
    }
}

void HostileTextsTest::sortedTheSameWayEveryTime()
{
    QFETCH(QStringList, texts);
    QFETCH(int, column);
    QFETCH(bool, unreadable);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TGroupList *list = f->list;
    TListGroup *group = list->groupAt(0);

    // Two rows with the hostile text, the other rows as they are, and for a column read as
    // numbers or dates one more row that cannot be read at all.
    PGLItem first = group->rowAt(0);
    PGLItem second = group->rowAt(2);
    list->nodeTexts(first) = texts;
    list->nodeTexts(second) = texts;
    TGLTexts other = list->addRow(group);
    other << Ordinary;
    PGLItem noValue = group->rowAt(3);
    if (column >= 1)
        other[column - 1] = u"?"_s;
    const QString otherGroup = f->order(1);

    QList<int> columns;
    if (column >= 0)
        columns << column;
    else
        columns << 1 << 2 << 3 << 4 << 5 << 6;
    for (int c : columns) {
        QList<PGLItem> ascending;
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder, Qt::AscendingOrder}) {
            list->sort(c, order);
            QList<PGLItem> now;
            for (int r = 0; r < group->rowCount(); ++r)
                now << group->rowAt(r);
            QCOMPARE(now.size(), 4);
            // Equal texts keep their order in both directions.
            QVERIFY2(now.indexOf(first) < now.indexOf(second), qPrintable(u"column %1"_s.arg(c)));
            if (unreadable)
                QVERIFY2(now.indexOf(second) < now.indexOf(noValue),
                         qPrintable(u"unreadable values are not equal in column %1"_s.arg(c)));
            if (order == Qt::AscendingOrder && ascending.isEmpty())
                ascending = now;
            else if (order == Qt::AscendingOrder)
                QCOMPARE(now, ascending);
        }
        QCOMPARE(f->order(1), otherGroup);
        QCOMPARE(list->nodeTexts(first), texts);
    }
}

void HostileTextsTest::survivesCheckNewAndThePreviewLine()
{
    QFETCH(QStringList, texts);
    TGroupList *list = f->list;
    TListGroup *group = list->groupAt(0);
    PGLItem node = projektmodul();
    list->nodeTexts(node) = texts;
    modalbox::Closer boxes; // neither command may show a box, an error box least of all

    // Check flips the done flag as it is drawn and touches nothing else; a short row gets the
    // flag it lacked.
    list->setFocusedNode(node);
    QStringList expected = texts;
    while (expected.size() < 5)
        expected << QString();
    for (int i = 0; i < 2; ++i) {
        f->form->BtnCheck->OnClick.raise(f->form->BtnCheck);
        expected[4] = TGroupListColumn::isTicked(expected.at(4)) ? u"0"_s : u"1"_s;
        QCOMPARE(list->nodeTexts(node), expected);
    }

    // New on the group appends the fixed row behind it.
    list->setFocusedNode(group->node());
    f->form->BtnNeu->OnClick.raise(f->form->BtnNeu);
    QCOMPARE(group->rowCount(), 4);
    QCOMPARE(group->rowTextsAt(3), NewRow);
    QCOMPARE(list->nodeTexts(node), expected);

    // The preview line on and off, painted each time, changes no text.
    for (bool on : {true, false, true}) {
        setPreview(on);
        list->viewport()->grab();
        QCOMPARE(list->nodeTexts(node), expected);
    }
    QCOMPARE(boxes.boxes().size(), 0);
}

void HostileTextsTest::shownAsTypedInStatusBarEditBoxAndAccessibleNames()
{
    QFETCH(QStringList, texts);
    QFETCH(int, column);
    TGroupList *list = f->list;
    TListGroup *group = list->groupAt(0);
    PGLItem node = projektmodul();
    list->nodeTexts(node) = texts;
    // The group caption takes the same text, as in the list's drawing test.
    const QString caption = column >= 1 ? texts.at(column - 1) : u"Norvik.Glavo 2009"_s;
    list->nodeTexts(group->node())[0] = caption;
    const QString name = texts.value(0);

    // A click on the row names product and module in the status bar, as they were typed.
    TStyledStatusBar *bar = f->form->StatusBar1;
    f->click(f->cell(node, 1).center());
    const QString product = u"Programm: "_s + caption;
    const QString module = u"Modul "_s + name;
    QCOMPARE(bar->shownText(0), plainlyShown(product));
    QCOMPARE(bar->shownText(1), plainlyShown(module));
    QAccessibleInterface *barNode = QAccessible::queryAccessibleInterface(bar);
    QCOMPARE(barNode->child(0)->text(QAccessible::Name), plainlyShown(product));
    QCOMPARE(barNode->child(1)->text(QAccessible::Name), plainlyShown(module));
    // Drawn as the same texts in panels that never read mark-up.
    const QImage written = probe::grabOf(bar);
    QCOMPARE(redPixels(written, bar->rect()), 0);
    TStatusPanels *panels = bar->panels();
    for (int i = 0; i < 2; ++i)
        panels->item(i)->setStyle(TStatusPanel::psText);
    panels->item(0)->setText(product);
    panels->item(1)->setText(module);
    // Stacked combining marks may land a pixel apart from one paint to the next; mark-up read
    // as such would change hundreds.
    const int changed = changedOutside(probe::grabOf(bar), written, {});
    QVERIFY2(changed <= 20, qPrintable(u"%1 pixels differ"_s.arg(changed)));
    // A click on the group row names the product alone, as typed too.
    for (int i = 0; i < 2; ++i)
        panels->item(i)->setStyle(TStatusPanel::psHTML);
    f->click(f->rectOf(group->node()).center());
    QCOMPARE(bar->shownText(0), plainlyShown(product));
    QCOMPARE(bar->shownText(1), QString());

    // The list's cells and captions draw the characters, never what mark-up would make of them.
    const QImage drawn = probe::grabOf(list->viewport());
    const QRect nameCell = f->cell(node, 1);
    QCOMPARE(redPixels(drawn, nameCell), 0);
    QCOMPARE(redPixels(drawn, f->geo().captionClipRect(f->rectOf(group->node()), *group)), 0);
    if (Qt::mightBeRichText(name)) {
        const QRect textBox = f->geo().cellTextRect(nameCell);
        const QFontMetrics fm(list->columns()->item(1)->font()->font());
        const int advance = fm.horizontalAdvance(name);
        if (advance < textBox.width()) {
            int left = textBox.right(), right = textBox.left();
            const QColor background = probe::pixel(drawn, textBox.topRight());
            for (int y = textBox.top(); y <= textBox.bottom(); ++y) {
                for (int x = textBox.left(); x <= textBox.right(); ++x) {
                    if (!probe::near(probe::pixel(drawn, {x, y}), background, 48)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            QVERIFY2(right - left + 1 >= advance - 4,
                     qPrintable(u"ink %1 px wide, the text is %2"_s.arg(right - left + 1).arg(advance)));
        }
    }
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(list)->tableInterface();
    const int nameSection = int(std::find_if(f->geo().sections().begin(), f->geo().sections().end(),
                                             [](const GroupListSection &s) { return s.column == 1; }) -
                                f->geo().sections().begin());
    QCOMPARE(table->cellAt(f->geo().rowOf(node).index, nameSection)->text(QAccessible::Name), name);
    QCOMPARE(table->cellAt(f->geo().rowOf(group->node()).index, 0)->text(QAccessible::Name), caption);

    // The Edit box shows the name as plain text.
    list->setFocusedNode(node);
    modalbox::Closer boxes;
    f->form->BtnEdit->OnClick.raise(f->form->BtnEdit);
    QCOMPARE(boxes.boxes().size(), 1);
    const modalbox::Seen &box = boxes.boxes().first();
    // A name too long for a box on the screen shows its beginning, the whole behind the details.
    if (box.detailedText.isEmpty()) {
        QCOMPARE(box.text, name);
    } else {
        QVERIFY(name.size() > 100);
        QVERIFY(box.text.endsWith(u'…'));
        QVERIFY(name.startsWith(box.text.chopped(1)));
        QCOMPARE(box.detailedText, name);
    }
    QCOMPARE(box.textFormat, Qt::PlainText);
    QCOMPARE(box.labelFormat, Qt::PlainText);
    QVERIFY2(box.available.contains(box.geometry),
             qPrintable(u"%1x%2+%3+%4 in %5x%6+%7+%8"_s.arg(box.geometry.width())
                            .arg(box.geometry.height())
                            .arg(box.geometry.x())
                            .arg(box.geometry.y())
                            .arg(box.available.width())
                            .arg(box.available.height())
                            .arg(box.available.x())
                            .arg(box.available.y())));
}

QTEST_MAIN(HostileTextsTest)
#include "tst_hostiletexts.moc"
