// A seeded random walk over the real main form and its module list: clicks, double and right
// clicks at points the list's geometry gives, header drags, keys, the toolbar commands, the
// preview switch, resizes and the list's own operations, over 10 000 rows in 50 groups. A second
// list in a window of its own shows the same content and takes clicks, done boxes, toggles,
// sorts and scrolls of its own in between. After every step both lists must agree with a shadow
// model of the groups and rows kept here, and each keep its own focus and selection.
//
// ZARVEL_SOAK_SEED replays a run and ZARVEL_SOAK_STEPS sets its length; a run still going after
// ZARVEL_SOAK_SECONDS fails, as a hang would.
#include "mainform.h"
#include "support/hostiletexts.h"
#include "support/modalbox.h"
#include <zarvel/core/guardedcall.h>
#include <zarvel/core/tapplication.h>
#include <zarvel/list/private/grouplistgeometry_p.h>
#include <zarvel/list/private/grouplistheader_p.h>
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/list/tpreviewsettings.h>
#include <zarvel/widgets/tstyledcheckbox.h>
#include <zarvel/widgets/ttoolbarbutton.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QMessageBox>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <malloc.h>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>

using Zarvel::GroupListGeometry;
using Zarvel::GroupListHeader;
using Zarvel::GroupListRow;
using Zarvel::GroupListSection;
using Zarvel::PGLItem;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListPrivate;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

#if defined(__SANITIZE_ADDRESS__)
#define ZARVEL_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARVEL_UNDER_ASAN 1
#endif
#endif

namespace {
constexpr int GroupCount = 50;
constexpr int RowsPerGroup = 200;
constexpr quint64 DefaultSeed = 20081001;
constexpr int DoneText = 4;
constexpr int DoneColumn = 5;
const QStringList NewRow{u"Zeiterfassung"_s, u"01.10.2008"_s, u"40"_s,
                         u"01.07.2009"_s,    u"0"_s,          u"Erfassung von Zeitdaten"_s};

// True when a click at p on w reaches w: the point lies inside w's window and no other widget
// covers it there. A resized window or list may hide a part of the list. Qt Test sends a click
// at (0,0) to the widget's centre instead, so that point counts as unreachable.
bool reachable(QWidget *w, QPoint p)
{
    if (p.isNull() || !w->rect().contains(p))
        return false;
    QWidget *top = w->window();
    QWidget *hit = top->childAt(w->mapTo(top, p));
    return hit == w || (hit && w->isAncestorOf(hit));
}

// The offscreen platform's remarks on every window resize and on fonts without OpenType tables
// would fill the log and hide the run's own lines.
QtMessageHandler previousHandler = nullptr;
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(u"propagateSizeHints"_s) || message.contains(u"OpenType support missing"_s))
        return;
    previousHandler(type, context, message);
}

qint64 environmentNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// Notes each paint of a widget, and what a caller-supplied measure said just before it.
class PaintWatcher : public QObject
{
public:
    PaintWatcher(QWidget *w, std::function<int()> measure) : m_measure(std::move(measure))
    {
        w->installEventFilter(this);
    }

    bool painted = false;
    int measureAtPaint = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted = true;
            measureAtPaint = m_measure();
        }
        return false;
    }

private:
    std::function<int()> m_measure;
};

// What the list should hold: groups in order, each with its rows in display order and every
// row's texts. Sorting may reorder a group's rows; nothing else may move a row.
struct ShadowGroup
{
    TListGroup *handle = nullptr;
    PGLItem node = nullptr;
    QString caption;
    bool expanded = true;
    std::vector<PGLItem> rows;
};

class Shadow
{
public:
    std::vector<ShadowGroup> groups;
    QHash<PGLItem, QStringList> texts; // every row's
    QHash<const TListGroup *, int> groupIndex;
    QHash<PGLItem, int> groupOfGroupNode;

    void clear()
    {
        groups.clear();
        texts.clear();
        groupIndex.clear();
        groupOfGroupNode.clear();
    }
    void addGroup(TListGroup *handle, const QString &caption)
    {
        groupIndex.insert(handle, int(groups.size()));
        groupOfGroupNode.insert(handle->node(), int(groups.size()));
        groups.push_back({handle, handle->node(), caption, true, {}});
    }
    void addRow(int group, PGLItem row, const QStringList &rowTexts)
    {
        groups[size_t(group)].rows.push_back(row);
        texts.insert(row, rowTexts);
    }
    int shownRows() const
    {
        int n = 0;
        for (const ShadowGroup &g : groups)
            n += g.expanded ? int(g.rows.size()) : 0;
        return n;
    }
    bool knows(PGLItem node) const { return texts.contains(node) || groupOfGroupNode.contains(node); }
};

// The shadow's own reading of sort keys, written plainly and apart from the list's readers, so
// that a sort the list gets wrong cannot pass by agreeing with itself.
namespace plain {
QStringView withoutSpaces(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

bool asciiDigits(QStringView text)
{
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Code units with only a-z taken as A-Z.
std::u16string foldedText(const QString &text)
{
    std::u16string units = text.toStdU16String();
    for (char16_t &c : units) {
        if (c >= u'a' && c <= u'z')
            c = char16_t(c - u'a' + u'A');
    }
    return units;
}

// An optional sign and ASCII digits, spaces around; beyond 2^63 - 1 it counts as 2^63 - 1.
std::optional<qint64> number(const QString &text)
{
    QStringView digits = withoutSpaces(text);
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits = digits.sliced(1);
    if (!asciiDigits(digits))
        return std::nullopt;
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    bool fits = false;
    const qulonglong value = digits.toULongLong(&fits);
    const qint64 magnitude = fits && value <= qulonglong(largest) ? qint64(value) : largest;
    return negative ? -magnitude : magnitude;
}

// day.month.year: day and month of one or two digits, a year of two (00-49 is 20xx, 50-99 is
// 19xx) or four, spaces around each part and one full stop after the year allowed; the day
// must exist in its month.
std::optional<int> date(const QString &text)
{
    QList<QStringView> parts = QStringView(text).split(u'.');
    if (parts.size() == 4 && withoutSpaces(parts.last()).isEmpty())
        parts.removeLast();
    if (parts.size() != 3)
        return std::nullopt;
    int value[3];
    for (int i = 0; i < 3; ++i) {
        const QStringView part = withoutSpaces(parts.at(i));
        const bool sized = i < 2 ? part.size() <= 2 : part.size() == 2 || part.size() == 4;
        if (!sized || !asciiDigits(part))
            return std::nullopt;
        value[i] = part.toInt();
        if (i == 2 && part.size() == 2)
            value[i] += value[i] < 50 ? 2000 : 1900;
    }
    if (!QDate(value[2], value[1], value[0]).isValid())
        return std::nullopt;
    return value[2] * 10000 + value[1] * 100 + value[0];
}
} // namespace plain

// A row's key as the shadow reads it for a sort.
struct SortKey
{
    std::optional<qint64> value;
    std::u16string text;

    bool operator<(const SortKey &other) const
    {
        return std::tie(value, text) < std::tie(other.value, other.text);
    }
};

// What a press or release at a point does, read from the list's geometry just before it.
struct Hit
{
    PGLItem node = nullptr; // nullptr: the empty area
    bool isGroup = false;
    bool onExpandButton = false; // a group with rows, on its button
    bool onDoneBox = false;      // a module row's done box, in its cell band
};
} // namespace

class SoakTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomInteractionKeepsTheListConsistent();
    void fillingAndClearingReturnsTheHeapToItsStart();
    void aListEndsWhileAnAssistiveToolHoldsItsInterfaces();

private:
    // --- the run ---
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }
    int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    int between(int lo, int hi) { return hi < lo ? lo : std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    void note(const QString &what);
    bool fail(const QString &why);

    // --- data ---
    QString randomWord();
    QString randomDate();
    QStringList randomRowTexts();
    void fill();

    // --- steps ---
    void step();
    void clickStep(Qt::MouseButton button, bool twice);
    void dragStep();
    void wheelStep();
    void headerStep();
    void keyStep();
    void commandStep();
    void previewStep();
    void resizeStep();
    void scrollStep();
    void operationStep();
    // A step through the second list that shows the same content.
    void twinStep();

    // --- mouse with its expected effect ---
    Hit hitAt(QPoint p) const;
    bool pointInRow(const GroupListRow &row, QPoint *p);
    void press(QPoint p, Qt::MouseButton button, bool dbl);
    void release(QPoint p, Qt::MouseButton button);
    void toggleExpectedDone(PGLItem row);
    void toggleExpectedExpanded(PGLItem groupNode);
    void expectSortBy(int column);
    SortKey sortKey(PGLItem row) const;
    bool sortsBefore(const SortKey &a, const SortKey &b) const;
    void predictSort();
    bool checkSortedOrder();

    // --- invariants ---
    void readBoxes();
    int viewCapacity() const;
    bool checkCheap();
    bool checkFull();
    bool checkNode(PGLItem node, const char *what);
    QString describe(PGLItem node) const;
    bool checkTwin();

    TApplication *m_app = nullptr;
    TForm1 *m_form = nullptr;
    TGroupList *m_list = nullptr;
    std::mt19937_64 m_rng;
    const QList<hostile::Case> m_hostile = hostile::cases();
    Shadow m_shadow;
    modalbox::Closer *m_boxes = nullptr; // every box that shows is closed at once
    qsizetype m_boxesRead = 0;
    int m_errorBoxes = 0;
    QString m_lastError;
    int m_otherBoxes = 0;
    QString m_lastText;
    PaintWatcher *m_paints = nullptr;
    QString m_failure;
    std::deque<QString> m_recent;
    qint64 m_step = 0;
    int m_sortsChecked = 0;
    int m_lookupsFound = 0;

    // Expectations a step leaves for the checks after it.
    int m_expectedErrorBoxes = 0;
    int m_expectedOtherBoxes = 0;
    bool m_expectFocus = false;
    PGLItem m_expectedFocused = nullptr;
    bool m_expectSelection = false;
    PGLItem m_expectedSelected = nullptr;
    bool m_pressedOnEmpty = false;
    int m_expectedSortColumn = -1;
    Qt::SortOrder m_expectedSortOrder = Qt::AscendingOrder;
    bool m_sortExpected = false;
    PGLItem m_mustBeInView = nullptr;

    // The second list over the same content, its steps drawn from a generator of their own so
    // the main walk stays as it is, and what its focus and selection must be after a step.
    std::unique_ptr<TGroupList> m_twin;
    std::mt19937_64 m_twinRng;
    int m_twinSteps = 0;
    PGLItem m_twinFocused = nullptr;
    PGLItem m_twinSelected = nullptr;
};

void SoakTest::initTestCase()
{
    previousHandler = qInstallMessageHandler(quietHandler);
    m_app = new TApplication;
    m_app->initialize();
    m_app->setTitle(u"Fendrik - Arbeiten mit Talvor Komponenten"_s);
    m_app->createForm(m_form);
    m_list = m_form->GroupList1;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
    m_boxes = new modalbox::Closer;
    m_paints = new PaintWatcher(m_list->viewport(), [this] { return viewCapacity(); });
}

void SoakTest::cleanupTestCase()
{
    delete m_boxes;
    delete m_paints;
    delete m_form;
    delete m_app;
}

void SoakTest::note(const QString &what)
{
    m_recent.push_back(u"%1: %2"_s.arg(m_step).arg(what));
    if (m_recent.size() > 12)
        m_recent.pop_front();
}

bool SoakTest::fail(const QString &why)
{
    if (m_failure.isEmpty())
        m_failure = why;
    return false;
}

// --- data ---

QString SoakTest::randomWord()
{
    static const QStringList syllables{u"ad"_s,  u"res"_s, u"buch"_s, u"pro"_s, u"jekt"_s, u"fir"_s,
                                       u"men"_s, u"auf"_s, u"ga"_s,   u"ben"_s, u"zeit"_s, u"mo"_s};
    QString word(QChar(u'A' + pick(26)));
    for (int i = between(1, 3); i > 0; --i)
        word += syllables.at(pick(int(syllables.size())));
    return chance(0.3) ? word.toLower() : word;
}

QString SoakTest::randomDate()
{
    return u"%1.%2.%3"_s.arg(between(1, 28), 2, 10, QChar(u'0'))
        .arg(between(1, 12), 2, 10, QChar(u'0'))
        .arg(between(2005, 2012));
}

QStringList SoakTest::randomRowTexts()
{
    QStringList texts{randomWord(),
                      randomDate(),
                      QString::number(between(0, 100)),
                      randomDate(),
                      QString::number(pick(2)),
                      randomWord() + u" und "_s + randomWord()};
    if (chance(0.05)) {
        const hostile::Case &c = m_hostile.at(pick(int(m_hostile.size())));
        texts[c.text] = c.value;
    }
    if (chance(0.02))
        texts = texts.mid(0, pick(6)); // fewer texts than columns
    else if (chance(0.02))
        texts << u"extra"_s << u"mehr"_s;
    return texts;
}

// 10 000 rows in 50 groups, as a program would load them.
void SoakTest::fill()
{
    m_list->beginUpdate();
    for (int g = 0; g < GroupCount; ++g) {
        const QString caption = u"Produkt %1 "_s.arg(g) + randomWord();
        const bool wasEmpty = m_list->groupCount() == 0;
        TListGroup *group = m_list->addGroup(caption);
        m_shadow.addGroup(group, caption);
        if (wasEmpty) {
            m_expectFocus = true;
            m_expectedFocused = group->node();
        }
        for (int r = 0; r < RowsPerGroup; ++r) {
            const QStringList texts = randomRowTexts();
            TGLTexts live = m_list->addRow(group);
            live << texts;
            m_shadow.addRow(int(m_shadow.groups.size()) - 1, group->rowAt(group->rowCount() - 1), texts);
        }
    }
    m_list->endUpdate();
}

// --- mouse ---

Hit SoakTest::hitAt(QPoint p) const
{
    const GroupListGeometry &geo = TGroupListPrivate::get(m_list)->geometry;
    const GroupListRow row = geo.rowAt(p.y());
    Hit hit;
    if (!row.isValid())
        return hit;
    hit.node = row.node;
    hit.isGroup = m_list->isGroup(row.node);
    if (hit.isGroup) {
        const TListGroup *group = m_list->groupOfNode(row.node);
        hit.onExpandButton =
            m_list->showNodes() && group->rowCount() > 0 && geo.expandButtonRect(row.rect).contains(p);
    } else {
        const int column = geo.columnAt(row, p);
        hit.onDoneBox = column == DoneColumn && !geo.previewRect(row.rect).contains(p) &&
                        geo.checkBoxRect(geo.cellRect(row.rect, column)).contains(p);
    }
    return hit;
}

void SoakTest::toggleExpectedDone(PGLItem row)
{
    QStringList &texts = m_shadow.texts[row];
    while (texts.size() <= DoneText)
        texts.append(QString());
    // As the box is drawn: a text that reads as 1 ("01", " 1") is ticked and unticks.
    texts[DoneText] = TGroupListColumn::isTicked(texts.at(DoneText)) ? u"0"_s : u"1"_s;
}

void SoakTest::toggleExpectedExpanded(PGLItem groupNode)
{
    ShadowGroup &g = m_shadow.groups[size_t(m_shadow.groupOfGroupNode.value(groupNode))];
    g.expanded = !g.expanded;
}

void SoakTest::press(QPoint p, Qt::MouseButton button, bool dbl)
{
    const Hit hit = hitAt(p);
    if (button == Qt::LeftButton) {
        m_pressedOnEmpty = !hit.node;
        if (hit.onExpandButton)
            toggleExpectedExpanded(hit.node);
    }
    if (hit.node && !(button == Qt::LeftButton && hit.onExpandButton)) {
        m_expectFocus = m_expectSelection = true;
        m_expectedFocused = m_expectedSelected = hit.node;
    }
    if (dbl)
        QTest::mouseDClick(m_list->viewport(), button, {}, p);
    else
        QTest::mousePress(m_list->viewport(), button, {}, p);
}

void SoakTest::release(QPoint p, Qt::MouseButton button)
{
    const Hit hit = hitAt(p);
    if (button == Qt::LeftButton) {
        if (!hit.node && m_pressedOnEmpty) {
            m_expectSelection = true;
            m_expectedSelected = nullptr;
        }
        if (hit.onDoneBox)
            toggleExpectedDone(hit.node);
        m_mustBeInView = hit.node;
        m_pressedOnEmpty = false;
    }
    QTest::mouseRelease(m_list->viewport(), button, {}, p);
}

// A point of the row's shown part, in one of its regions: a module row's cells, ending lines,
// done box, the strip right of the last column and the preview band; a group row's expand
// button and the rest of it.
bool SoakTest::pointInRow(const GroupListRow &row, QPoint *p)
{
    const GroupListGeometry &geo = TGroupListPrivate::get(m_list)->geometry;
    const QRect shown = row.rect & geo.rowArea();
    if (shown.isEmpty())
        return false;
    const auto inside = [&](const QRect &r) -> bool {
        const QRect part = r & shown;
        if (part.isEmpty())
            return false;
        *p = QPoint(between(part.left(), part.right()), between(part.top(), part.bottom()));
        return true;
    };
    if (m_list->isGroup(row.node)) {
        if (chance(0.5) && inside(geo.expandButtonRect(row.rect)))
            return true;
        return inside(row.rect);
    }
    const QList<GroupListSection> &sections = geo.sections();
    const QRect band = geo.cellRect(row.rect, sections.isEmpty() ? -1 : sections.first().column);
    switch (pick(6)) {
    case 0:
        if (inside(geo.checkBoxRect(geo.cellRect(row.rect, DoneColumn))))
            return true;
        break;
    case 1:
        if (!sections.isEmpty()) {
            const QRect cell = geo.cellRect(row.rect, sections.at(pick(int(sections.size()))).column);
            if (inside(QRect(cell.right(), cell.top(), 1, cell.height())))
                return true;
        }
        break;
    case 2:
        if (!sections.isEmpty()) {
            const int end = sections.last().rect.right() + 1;
            if (inside(QRect(end, row.rect.top(), std::max(row.rect.right() - end + 1, 0), band.height())))
                return true;
        }
        break;
    case 3:
        if (inside(geo.previewRect(row.rect)))
            return true;
        break;
    default:
        if (!sections.isEmpty() &&
            inside(geo.cellRect(row.rect, sections.at(pick(int(sections.size()))).column)))
            return true;
        break;
    }
    return inside(row.rect);
}

void SoakTest::clickStep(Qt::MouseButton button, bool twice)
{
    const GroupListGeometry &geo = TGroupListPrivate::get(m_list)->geometry;
    const QRect area = geo.rowArea();
    if (area.isEmpty())
        return;
    QPoint p;
    const int contentBottom = geo.contentHeight() - m_list->verticalScrollBar()->value();
    if (chance(0.1) && contentBottom <= area.bottom()) {
        p = QPoint(between(0, area.right()), between(std::max(contentBottom, 0), area.bottom()));
    } else {
        const auto [first, last] = geo.rowsInView();
        if (first > last)
            return;
        const GroupListRow row = geo.row(between(first, last));
        // A double-click stays on a row in full view: the first release would scroll a partly
        // hidden one, and the second click would land elsewhere.
        if (twice && !area.contains(row.rect))
            return;
        if (!pointInRow(row, &p))
            return;
    }
    if (!reachable(m_list->viewport(), p))
        return;
    note(u"%1 %2click at %3,%4"_s
             .arg(button == Qt::LeftButton ? u"left"_s : u"right"_s, twice ? u"double-"_s : QString())
             .arg(p.x())
             .arg(p.y()));
    press(p, button, false);
    release(p, button);
    if (twice) {
        press(p, button, true);
        release(p, button);
    }
}

// A press on one place and a release on another, the mouse moving between them.
void SoakTest::dragStep()
{
    const QRect area = TGroupListPrivate::get(m_list)->geometry.rowArea();
    if (area.isEmpty())
        return;
    const QPoint from(between(0, area.right()), between(0, area.bottom()));
    const QPoint to(between(0, area.right()), between(0, area.bottom()));
    if (!reachable(m_list->viewport(), from) || !reachable(m_list->viewport(), to))
        return;
    note(u"drag on the rows from %1,%2 to %3,%4"_s.arg(from.x()).arg(from.y()).arg(to.x()).arg(to.y()));
    press(from, Qt::LeftButton, false);
    QTest::mouseMove(m_list->viewport(), (from + to) / 2);
    QTest::mouseMove(m_list->viewport(), to);
    release(to, Qt::LeftButton);
}

void SoakTest::wheelStep()
{
    QWidget *viewport = m_list->viewport();
    const QPoint at = viewport->rect().center();
    const int delta = (chance(0.5) ? 1 : -1) * 120 * between(1, 5);
    note(u"wheel %1"_s.arg(delta));
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

// --- header ---

void SoakTest::expectSortBy(int column)
{
    // The same column again turns the order round; another keeps it.
    if (column == m_expectedSortColumn)
        m_expectedSortOrder =
            m_expectedSortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_sortExpected = true;
    m_expectedSortColumn = column;
    m_mustBeInView = m_list->focusedNode(); // a sort shows the focused node
}

void SoakTest::headerStep()
{
    auto *header = static_cast<GroupListHeader *>(m_list->header());
    const GroupListGeometry &geo = TGroupListPrivate::get(m_list)->geometry;
    const QList<GroupListSection> sections = geo.sections();
    if (sections.isEmpty() || header->width() <= 0)
        return;
    const GroupListSection &section = sections.at(pick(int(sections.size())));
    const int y = between(0, GroupListGeometry::HeaderHeight - 1);
    const auto drag = [&](int from, int to) {
        QTest::mousePress(header, Qt::LeftButton, {}, QPoint(from, y));
        for (int i = 1; i <= 4; ++i)
            QTest::mouseMove(header, QPoint(from + (to - from) * i / 4, y));
        QTest::mouseRelease(header, Qt::LeftButton, {}, QPoint(to, y));
    };

    switch (pick(3)) {
    case 0: { // a click: on a section, near an edge or right of the last one
        const int x = chance(0.7) ? between(section.rect.left(), section.rect.right())
                                  : between(0, header->width() - 1);
        if (!reachable(header, QPoint(x, y)))
            return;
        note(u"header click at %1"_s.arg(x));
        if (geo.borderAt(x) < 0) {
            const int column = geo.sortColumnAt(x);
            if (column >= 0)
                expectSortBy(column);
        }
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(x, y));
        break;
    }
    case 1: { // a border dragged
        const int from = section.rect.right() + 1 +
                         between(-GroupListGeometry::BorderGrabWidth, GroupListGeometry::BorderGrabWidth);
        const int column = geo.borderAt(from);
        if (column < 0)
            return;
        // Towards a width of at most 220 px, now and then below the 8-px minimum: drags by a
        // random amount would widen the columns without end and push most of them off the
        // header, leaving only one or two to be clicked and sorted by.
        const int to = from + between(-40, 220) - m_list->columns()->item(column)->width();
        if (!reachable(header, QPoint(from, y)) || !reachable(header, QPoint(to, y)))
            return;
        const int expected = std::max(m_list->columns()->item(column)->width() + to - from, 8);
        note(u"header border of column %1 dragged from %2 to %3"_s.arg(column).arg(from).arg(to));
        drag(from, to);
        if (m_list->columns()->item(column)->width() != expected)
            fail(u"column %1 is %2 px wide after its border was dragged, expected %3"_s.arg(column)
                     .arg(m_list->columns()->item(column)->width())
                     .arg(expected));
        break;
    }
    case 2: { // a section dragged onto another place
        const int from = between(section.rect.left(), section.rect.right());
        if (geo.borderAt(from) >= 0)
            return;
        int to = between(-40, header->width() + 40);
        if (std::abs(to - from) < QApplication::startDragDistance())
            to = from + (to < from ? -1 : 1) * QApplication::startDragDistance();
        if (!reachable(header, QPoint(from, y)) ||
            !reachable(header, QPoint(std::clamp(to, 0, header->width() - 1), y)))
            return;
        const int target = header->dropTarget(to);
        QList<int> order;
        for (int v = 0; v < m_list->columns()->count(); ++v)
            order << m_list->columns()->logicalIndex(v);
        if (target >= 0 && target != section.column)
            order.move(m_list->visualIndex(section.column), m_list->visualIndex(target));
        note(u"header section %1 dragged from %2 to %3"_s.arg(section.column).arg(from).arg(to));
        drag(from, to);
        for (int v = 0; v < order.size(); ++v) {
            if (m_list->columns()->logicalIndex(v) != order.at(v))
                return void(fail(u"column order after a move is wrong at place %1"_s.arg(v)));
        }
        break;
    }
    }
}

// --- keys ---

void SoakTest::keyStep()
{
    static const int navigation[] = {Qt::Key_Up,    Qt::Key_Down,   Qt::Key_Left,   Qt::Key_Right,
                                     Qt::Key_Home,  Qt::Key_End,    Qt::Key_PageUp, Qt::Key_PageDown,
                                     Qt::Key_Space, Qt::Key_Return, Qt::Key_Escape, Qt::Key_Tab};
    PGLItem focused = m_list->focusedNode();
    const bool focusedGroup = focused && m_list->isGroup(focused);
    const TListGroup *group = focusedGroup ? m_list->groupOfNode(focused) : nullptr;

    if (chance(0.05)) {
        // Characters beyond ASCII, a lone surrogate among them, and keys with modifiers.
        static const QString others = u"\u00E4\u00DF\u00C9\u05D0\u0661\U0001F680"_s;
        const QChar c = others.at(pick(int(others.size())));
        note(u"key U+%1"_s.arg(c.unicode(), 4, 16, QChar(u'0')));
        // Qt Test types ASCII only; a keyboard layout delivers these as text with no key code.
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(m_list, &key);
        }
        return;
    }
    if (chance(0.05)) {
        static const Qt::KeyboardModifier modifiers[] = {Qt::ShiftModifier, Qt::ControlModifier,
                                                         Qt::AltModifier};
        static const int keys[] = {Qt::Key_Down, Qt::Key_End, Qt::Key_Delete, Qt::Key_Insert, Qt::Key_F2};
        const Qt::KeyboardModifier modifier = modifiers[pick(3)];
        const int key = keys[pick(5)];
        note(u"key %1 with modifier %2"_s.arg(QKeySequence(key).toString()).arg(int(modifier), 0, 16));
        QTest::keyClick(m_list, Qt::Key(key), modifier);
        return;
    }
    if (chance(0.35)) {
        const char letter = char(chance(0.5) ? 'a' + pick(26) : 'A' + pick(26));
        note(u"key %1"_s.arg(QChar::fromLatin1(letter)));
        // The first row of an expanded group, group by group in the shadow's order, whose text
        // in the sort column begins with the letter in either case; none before the first sort.
        PGLItem expected = nullptr;
        const int text = m_expectedSortColumn - 1;
        const char16_t capital = char16_t(letter >= 'a' ? letter - 'a' + 'A' : letter);
        for (size_t g = 0; text >= 0 && g < m_shadow.groups.size() && !expected; ++g) {
            const ShadowGroup &candidate = m_shadow.groups[g];
            for (size_t r = 0; candidate.expanded && r < candidate.rows.size(); ++r) {
                const QString value = m_shadow.texts.value(candidate.rows[r]).value(text);
                if (!value.isEmpty() && plain::foldedText(value.first(1)).front() == capital) {
                    expected = candidate.rows[r];
                    break;
                }
            }
        }
        if (expected) {
            ++m_lookupsFound;
            m_expectFocus = m_expectSelection = true;
            m_expectedFocused = m_expectedSelected = expected;
            m_mustBeInView = expected;
        }
        QTest::keyClick(m_list, letter);
        return;
    }
    const int key = navigation[pick(int(std::size(navigation)))];
    note(u"key %1"_s.arg(QKeySequence(key).toString()));
    if (group && group->rowCount() > 0 &&
        ((key == Qt::Key_Left && group->isExpanded()) || (key == Qt::Key_Right && !group->isExpanded())))
        toggleExpectedExpanded(focused);
    else if (group && key == Qt::Key_Space)
        toggleExpectedExpanded(focused);
    // Space on a row that a collapsed group hides opens the group, selects the row and shows it.
    const TListGroup *hiding = focused && !focusedGroup ? m_list->groupOfNode(focused) : nullptr;
    if (hiding && !hiding->isExpanded() && key == Qt::Key_Space) {
        toggleExpectedExpanded(hiding->node());
        m_expectFocus = m_expectSelection = true;
        m_expectedFocused = m_expectedSelected = focused;
        m_mustBeInView = focused;
    }
    QTest::keyClick(m_list, Qt::Key(key));
    const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home ||
                       key == Qt::Key_End || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    PGLItem now = m_list->focusedNode();
    if (moves && now) {
        // A move selects the module row it reaches and nothing for a group row, and shows it.
        if (m_list->selectedNode() != (m_list->isGroup(now) ? nullptr : now))
            fail(u"after a key move the selection is not the reached module row"_s);
        m_mustBeInView = now;
    }
}

// --- toolbar ---

void SoakTest::commandStep()
{
    PGLItem focused = m_list->focusedNode();
    const bool onGroup = focused && m_list->isGroup(focused);
    const bool onModule = focused && !onGroup;
    TToolBarButton *buttons[] = {m_form->BtnNeu, m_form->BtnEdit, m_form->BtnCheck};
    const int which = pick(3);
    TToolBarButton *button = buttons[which];
    if (!reachable(button, button->rect().center()))
        return;
    switch (which) {
    case 0:
        note(u"New"_s);
        if (button->isEnabled() && onGroup) {
            const int g = m_shadow.groupOfGroupNode.value(focused);
            TListGroup *group = m_shadow.groups[size_t(g)].handle;
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            if (group->rowCount() != int(m_shadow.groups[size_t(g)].rows.size()) + 1)
                return void(fail(u"New did not add exactly one row"_s));
            m_shadow.addRow(g, group->rowAt(group->rowCount() - 1), NewRow);
            return;
        }
        break;
    case 1:
        note(u"Edit"_s);
        if (onModule) {
            ++m_expectedOtherBoxes;
            const QString name = m_shadow.texts.value(focused).value(0);
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            readBoxes();
            if (m_lastText != name)
                fail(u"Edit showed '%1', expected '%2'"_s.arg(m_lastText.left(40), name.left(40)));
            return;
        }
        break;
    case 2:
        note(u"Check"_s);
        if (onModule)
            toggleExpectedDone(focused);
        break;
    }
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void SoakTest::previewStep()
{
    TStyledCheckBox *box = m_form->chkVorschauaktiv;
    if (!reachable(box, box->boxRect().center()))
        return;
    const bool was = m_list->previewSettings()->active();
    note(u"preview switch"_s);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->boxRect().center());
    if (m_list->previewSettings()->active() == was || box->checked() == was)
        fail(u"the preview switch did not switch the preview line"_s);
}

// --- window ---

void SoakTest::resizeStep()
{
    if (chance(0.5)) {
        // Mostly large enough for the list; now and then one that hides a part of it.
        const QSize size = chance(0.8) ? QSize(between(720, 1400), between(600, 1000))
                                       : QSize(between(200, 720), between(150, 600));
        note(u"window resized to %1 x %2"_s.arg(size.width()).arg(size.height()));
        m_form->resize(size);
    } else {
        // As an anchored list would follow its window; now and then its size of the form.
        const QSize size = chance(0.3) ? QSize(685, 356) : QSize(between(0, 900), between(0, 420));
        note(u"list resized to %1 x %2"_s.arg(size.width()).arg(size.height()));
        m_list->resize(size);
    }
}

void SoakTest::scrollStep()
{
    QScrollBar *bar = m_list->verticalScrollBar();
    const int value = between(bar->minimum(), bar->maximum());
    note(u"scrolled to %1"_s.arg(value));
    bar->setValue(value);
}

// --- the list's own operations ---

void SoakTest::operationStep()
{
    const int groups = m_list->groupCount();
    const int what = pick(100);
    if (what < 2) {
        note(u"Clear list"_s);
        m_list->clear();
        m_shadow.clear();
        m_expectFocus = m_expectSelection = true;
        m_expectedFocused = m_expectedSelected = nullptr;
    } else if (what < 10) {
        const QString caption =
            chance(0.2) ? m_hostile.at(pick(int(m_hostile.size()))).value : u"Produkt "_s + randomWord();
        note(u"Add group"_s);
        if (groups == 0) {
            m_expectFocus = true;
            m_expectedFocused = nullptr; // set below, once the node exists
        }
        TListGroup *group = m_list->addGroup(caption);
        m_shadow.addGroup(group, caption);
        if (groups == 0)
            m_expectedFocused = group->node();
    } else if (what < 45 && groups > 0) {
        const int g = pick(groups);
        TListGroup *group = m_list->groupAt(g);
        const QStringList texts = randomRowTexts();
        note(u"Add row to group %1"_s.arg(g));
        m_list->addRow(group) << texts;
        m_shadow.addRow(g, group->rowAt(group->rowCount() - 1), texts);
    } else if (what < 90 && groups > 0) {
        const int g = pick(groups);
        TListGroup *group = m_list->groupAt(g);
        if (group->rowCount() == 0)
            return;
        const int r = pick(group->rowCount());
        TGLTexts texts = group->rowTextsAt(r);
        const int t = pick(int(texts.size()) + 1);
        const QString value = chance(0.5) ? randomWord() : QString::number(between(-5, 120));
        note(u"Row texts at %1 of group %2, text %3"_s.arg(r).arg(g).arg(t));
        if (t == texts.size())
            texts.append(value);
        else
            texts[t] = value;
        QStringList &expected = m_shadow.texts[group->rowAt(r)];
        if (t == expected.size())
            expected.append(value);
        else if (t < expected.size())
            expected[t] = value;
    } else if (what < 95) {
        // A bounded operation called wrongly inside a handler: the one step that must show the
        // error box.
        note(u"Row at out of bounds inside a handler"_s);
        ++m_expectedErrorBoxes;
        Zarvel::guardedCall([this] {
            TListGroup *group = m_list->groupCount() > 0 ? m_list->groupAt(0) : nullptr;
            if (group)
                group->checkedRowAt(group->rowCount());
            else
                m_list->checkedGroupAt(0);
        });
        readBoxes();
        if (m_lastError != u"Index out of bounds."_s)
            fail(u"the error box said '%1'"_s.arg(m_lastError));
    } else if (groups == 0) {
        note(u"fill"_s);
        fill();
    }
}

void SoakTest::twinStep()
{
    TGroupList *twin = m_twin.get();
    const auto twinPick = [this](int n) {
        return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(m_twinRng);
    };
    // The main list's view stays as it is whatever the second one does.
    m_expectFocus = m_expectSelection = true;
    m_expectedFocused = m_list->focusedNode();
    m_expectedSelected = m_list->selectedNode();
    const GroupListGeometry &geo = TGroupListPrivate::get(twin)->geometry;
    const int what = twinPick(100);
    if (what < 50) {
        // A left click on a row in full view: on its name, or on its done box.
        const auto [first, last] = geo.rowsInView();
        if (first > last)
            return;
        const GroupListRow row = geo.row(first + twinPick(last - first + 1));
        if (!geo.rowArea().contains(row.rect))
            return;
        const bool onBox = !twin->isGroup(row.node) && twinPick(2) == 0;
        const QPoint p =
            twin->isGroup(row.node)
                ? QPoint(row.rect.right() - 2, row.rect.center().y())
                : (onBox ? geo.checkBoxRect(geo.cellRect(row.rect, DoneColumn)) : geo.cellRect(row.rect, 1))
                      .center();
        note(u"second list: click %1at %2,%3"_s.arg(onBox ? u"on a done box "_s : QString())
                 .arg(p.x())
                 .arg(p.y()));
        if (onBox)
            toggleExpectedDone(row.node);
        QTest::mouseClick(twin->viewport(), Qt::LeftButton, {}, p);
        m_twinFocused = m_twinSelected = row.node;
    } else if (what < 70 && twin->groupCount() > 0) {
        TListGroup *group = twin->groupAt(twinPick(twin->groupCount()));
        note(u"second list: group %1 %2"_s.arg(group->node()->index)
                 .arg(group->isExpanded() ? u"collapsed"_s : u"expanded"_s));
        toggleExpectedExpanded(group->node());
        twin->setGroupExpanded(group, !group->isExpanded());
    } else if (what < 80) {
        const int column = 1 + twinPick(twin->columns()->count() - 1);
        note(u"second list: sort by column %1"_s.arg(column));
        expectSortBy(column);
        twin->sortByColumn(column);
    } else {
        QScrollBar *bar = twin->verticalScrollBar();
        const int value = bar->minimum() + twinPick(bar->maximum() - bar->minimum() + 1);
        note(u"second list: scrolled to %1"_s.arg(value));
        bar->setValue(value);
    }
}

void SoakTest::step()
{
    if (m_list->groupCount() == 0 && chance(0.3)) {
        note(u"fill"_s);
        fill();
        return;
    }
    const int what = pick(1000);
    if (what < 300)
        clickStep(Qt::LeftButton, false);
    else if (what < 380)
        clickStep(Qt::RightButton, false);
    else if (what < 440)
        clickStep(Qt::LeftButton, true);
    else if (what < 455)
        dragStep();
    else if (what < 465)
        wheelStep();
    else if (what < 490)
        headerStep();
    else if (what < 730)
        keyStep();
    else if (what < 790)
        commandStep();
    else if (what < 805)
        previewStep();
    else if (what < 830)
        resizeStep();
    else if (what < 870)
        scrollStep();
    else
        operationStep();
}

// --- invariants ---

// Error boxes apart from the others (the Edit command's), with the last text of each kind.
void SoakTest::readBoxes()
{
    const QList<modalbox::Seen> &boxes = m_boxes->boxes();
    for (; m_boxesRead < boxes.size(); ++m_boxesRead) {
        const modalbox::Seen &box = boxes.at(m_boxesRead);
        if (box.icon == QMessageBox::Critical) {
            ++m_errorBoxes;
            m_lastError = box.text;
        } else {
            ++m_otherBoxes;
            // A box that cuts its text holds it whole behind its details button.
            m_lastText = box.detailedText.isEmpty() ? box.text : box.detailedText;
        }
    }
}

int SoakTest::viewCapacity() const
{
    const GroupListGeometry &geo = TGroupListPrivate::get(m_list)->geometry;
    return geo.rowArea().height() / std::min(geo.groupRowHeight(), geo.moduleRowHeight()) + 2;
}

bool SoakTest::checkNode(PGLItem node, const char *what)
{
    if (!node)
        return true;
    if (!m_shadow.knows(node))
        return fail(u"the %1 node is not a node of the list"_s.arg(QLatin1StringView(what)));
    TListGroup *group = m_list->groupOfNode(node);
    if (!m_shadow.groupIndex.contains(group))
        return fail(u"the %1 node's group is not a group of the list"_s.arg(QLatin1StringView(what)));
    if (m_list->isGroup(node) ? group->node() != node : group->rowAt(group->indexOfRow(node)) != node)
        return fail(u"the %1 node is not where its group says"_s.arg(QLatin1StringView(what)));
    return true;
}

// "none", "group <g>" or "row <r> of group <g>", with its place on screen.
QString SoakTest::describe(PGLItem node) const
{
    if (!node)
        return u"none"_s;
    if (!m_shadow.knows(node))
        return u"an unknown node"_s;
    const TListGroup *group = m_list->groupOfNode(node);
    const int g = m_shadow.groupIndex.value(group);
    const GroupListRow row = TGroupListPrivate::get(m_list)->geometry.rowOf(node);
    const QString place =
        row.isValid() ? u" at y %1..%2"_s.arg(row.rect.top()).arg(row.rect.bottom()) : u" (not shown)"_s;
    if (m_list->isGroup(node))
        return u"group %1"_s.arg(g) + place;
    return u"row %1 of group %2"_s.arg(group->indexOfRow(node)).arg(g) + place;
}

// O(rows in view + groups).
bool SoakTest::checkCheap()
{
    const GroupListGeometry &geo = TGroupListPrivate::get(m_list)->geometry;
    if (m_list->groupCount() != int(m_shadow.groups.size()))
        return fail(u"%1 groups, expected %2"_s.arg(m_list->groupCount()).arg(m_shadow.groups.size()));
    std::vector<int> firstIndex; // of each group row in the sequence of shown rows
    int index = 0;
    for (size_t g = 0; g < m_shadow.groups.size(); ++g) {
        const ShadowGroup &s = m_shadow.groups[g];
        const TListGroup *group = m_list->groupAt(int(g));
        if (group != s.handle || group->node() != s.node)
            return fail(u"group %1 has another handle"_s.arg(g));
        if (group->rowCount() != int(s.rows.size()))
            return fail(
                u"group %1 has %2 rows, expected %3"_s.arg(g).arg(group->rowCount()).arg(s.rows.size()));
        if (group->isExpanded() != s.expanded)
            return fail(u"group %1 is %2"_s.arg(g).arg(group->isExpanded() ? u"expanded"_s : u"collapsed"_s));
        firstIndex.push_back(index);
        index += 1 + (s.expanded ? int(s.rows.size()) : 0);
    }
    if (m_list->shownRowCount() != m_shadow.shownRows() || geo.shownRowCount() != index)
        return fail(u"%1 rows shown, expected %2"_s.arg(m_list->shownRowCount()).arg(m_shadow.shownRows()));

    const auto [first, last] = geo.rowsInView();
    if (last - first + 1 > viewCapacity())
        return fail(u"%1 rows in view, the view holds %2"_s.arg(last - first + 1).arg(viewCapacity()));
    for (int i = first; i <= last; ++i) {
        const GroupListRow row = geo.row(i);
        const auto it = std::upper_bound(firstIndex.begin(), firstIndex.end(), i) - 1;
        const ShadowGroup &s = m_shadow.groups[size_t(it - firstIndex.begin())];
        const int local = i - *it;
        const PGLItem expected = local == 0 ? s.node : s.rows[size_t(local - 1)];
        if (row.node != expected)
            return fail(u"shown row %1 is another node than expected"_s.arg(i));
        if (geo.rowOf(row.node).index != i || geo.rowAt(row.rect.top()).node != row.node)
            return fail(u"shown row %1 is not found at its own place"_s.arg(i));
        if (local > 0) {
            if (s.handle->indexOfRow(row.node) != local - 1 || s.handle->rowAt(local - 1) != row.node)
                return fail(u"Row at and Index of row disagree for shown row %1"_s.arg(i));
            if (std::as_const(*m_list).nodeTexts(row.node) != m_shadow.texts.value(row.node))
                return fail(u"shown row %1 has the texts %2, expected %3"_s.arg(i).arg(
                    std::as_const(*m_list).nodeTexts(row.node).join(u'|').left(80),
                    m_shadow.texts.value(row.node).join(u'|').left(80)));
        }
    }
    if (!m_shadow.groups.empty()) {
        // One random row outside the view too: its index and its node are inverse.
        const ShadowGroup &s = m_shadow.groups[size_t(pick(int(m_shadow.groups.size())))];
        if (!s.rows.empty()) {
            const int r = pick(int(s.rows.size()));
            if (s.handle->rowAt(r) != s.rows[size_t(r)] || s.handle->indexOfRow(s.rows[size_t(r)]) != r)
                return fail(
                    u"Row at and Index of row disagree at %1 of '%2'"_s.arg(r).arg(s.caption.left(40)));
        }
    }

    if (!checkNode(m_list->focusedNode(), "focused") || !checkNode(m_list->selectedNode(), "selected"))
        return false;
    if (m_expectFocus && m_list->focusedNode() != m_expectedFocused)
        return fail(u"the focused node is %1, expected %2"_s.arg(describe(m_list->focusedNode()),
                                                                 describe(m_expectedFocused)));
    if (m_expectSelection && m_list->selectedNode() != m_expectedSelected)
        return fail(u"the selected node is %1, expected %2"_s.arg(describe(m_list->selectedNode()),
                                                                  describe(m_expectedSelected)));
    if (m_mustBeInView) {
        const GroupListRow row = geo.rowOf(m_mustBeInView);
        const QRect area = geo.rowArea();
        if (row.isValid() && !area.isEmpty() && row.rect.height() <= area.height() &&
            !area.contains(row.rect))
            return fail(u"the clicked or reached row is not in full view"_s);
    }
    if (m_list->sortColumn() != m_expectedSortColumn || m_list->sortOrder() != m_expectedSortOrder)
        return fail(u"sorted by column %1 %2, expected %3 %4"_s.arg(m_list->sortColumn())
                        .arg(int(m_list->sortOrder()))
                        .arg(m_expectedSortColumn)
                        .arg(int(m_expectedSortOrder)));
    // Checked for the frame painted last; a list outside its window paints nothing.
    if (m_paints->painted && m_list->paintedRowCount() > m_paints->measureAtPaint)
        return fail(u"the last frame visited %1 rows, the view held %2"_s.arg(m_list->paintedRowCount())
                        .arg(m_paints->measureAtPaint));
    m_paints->painted = false;
    readBoxes();
    if (m_errorBoxes != m_expectedErrorBoxes)
        return fail(u"an error box showed: %1"_s.arg(m_lastError));
    if (m_otherBoxes != m_expectedOtherBoxes)
        return fail(u"%1 message boxes showed, expected %2"_s.arg(m_otherBoxes).arg(m_expectedOtherBoxes));
    if (m_list->isUpdating())
        return fail(u"an update bracket was left open"_s);
    return true;
}

// A row's key for the expected sort: its number or date (none when unreadable, which the
// optional's order puts before every value), or its text; the texts of rows sorted by value are
// empty, so equal values tie.
SortKey SoakTest::sortKey(PGLItem row) const
{
    const int text = m_expectedSortColumn - 1; // column 0 is the group's; column c shows text c - 1
    const QString value = text >= 0 ? m_shadow.texts.value(row).value(text) : QString();
    switch (m_list->columns()->item(m_expectedSortColumn)->sortType()) {
    case TGroupListColumn::stNumeric:
        return {plain::number(value), {}};
    case TGroupListColumn::stDate:
        return {plain::date(value), {}};
    case TGroupListColumn::stTextNoCase:
        return {std::nullopt, plain::foldedText(value)};
    case TGroupListColumn::stText:
        break;
    }
    return {std::nullopt, value.toStdU16String()};
}

// True when a goes before b in the expected sort's direction.
bool SoakTest::sortsBefore(const SortKey &a, const SortKey &b) const
{
    return m_expectedSortOrder == Qt::AscendingOrder ? a < b : b < a;
}

// What the expected sort makes of every group: each group on its own, by a stable sort over the
// shadow's own texts, so rows with equal keys keep the order they had.
void SoakTest::predictSort()
{
    std::vector<std::pair<SortKey, PGLItem>> keyed;
    for (ShadowGroup &s : m_shadow.groups) {
        keyed.clear();
        for (PGLItem row : s.rows)
            keyed.emplace_back(sortKey(row), row);
        std::stable_sort(keyed.begin(), keyed.end(),
                         [this](const auto &a, const auto &b) { return sortsBefore(a.first, b.first); });
        for (size_t r = 0; r < keyed.size(); ++r)
            s.rows[r] = keyed[r].second;
    }
}

// After a sort every group shows its rows in the predicted order. A difference is named by what
// went wrong: rows that changed groups, a group left unsorted, or equal keys that lost their order.
bool SoakTest::checkSortedOrder()
{
    const QString sortedBy =
        u"after sorting by column %1 %2"_s.arg(m_expectedSortColumn)
            .arg(m_expectedSortOrder == Qt::AscendingOrder ? u"ascending"_s : u"descending"_s);
    const int text = m_expectedSortColumn - 1;
    const auto textOf = [&](PGLItem row) {
        return text >= 0 ? m_shadow.texts.value(row).value(text) : QString();
    };
    for (size_t g = 0; g < m_shadow.groups.size(); ++g) {
        const ShadowGroup &s = m_shadow.groups[g];
        std::vector<PGLItem> shown;
        for (int r = 0; r < s.handle->rowCount(); ++r)
            shown.push_back(s.handle->rowAt(r));
        if (shown == s.rows)
            continue;
        std::vector<PGLItem> a = shown, b = s.rows;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b)
            return fail(u"%1, group %2 holds rows of another group"_s.arg(sortedBy).arg(g));
        for (size_t r = 1; r < shown.size(); ++r) {
            if (sortsBefore(sortKey(shown[r]), sortKey(shown[r - 1])))
                return fail(
                    u"%1, group %2 is not sorted: row %3 '%4' comes before row %5 '%6'"_s.arg(sortedBy)
                        .arg(g)
                        .arg(r - 1)
                        .arg(textOf(shown[r - 1]).left(40))
                        .arg(r)
                        .arg(textOf(shown[r]).left(40)));
        }
        const size_t r =
            size_t(std::mismatch(shown.begin(), shown.end(), s.rows.begin()).first - shown.begin());
        return fail(u"%1, group %2 is sorted but equal keys lost their order: row %3 is '%4', expected the "
                    "earlier row '%5'"_s.arg(sortedBy)
                        .arg(g)
                        .arg(r)
                        .arg(textOf(shown[r]).left(40), textOf(s.rows[r]).left(40)));
    }
    return true;
}

// Every row of every group.
// The second list places what the shadow holds, by its own heights, and keeps its own focus and
// selection: they change only by its own steps, or leave with the nodes they were on.
bool SoakTest::checkTwin()
{
    TGroupList *twin = m_twin.get();
    const GroupListGeometry &geo = TGroupListPrivate::get(twin)->geometry;
    if (!twin->sharesContentWith(m_list))
        return fail(u"the second list no longer shows the content"_s);
    if (twin->groupCount() != int(m_shadow.groups.size()) || twin->shownRowCount() != m_shadow.shownRows() ||
        geo.shownRowCount() != int(m_shadow.groups.size()) + m_shadow.shownRows())
        return fail(
            u"the second list shows %1 groups and %2 rows, expected %3 and %4"_s.arg(twin->groupCount())
                .arg(twin->shownRowCount())
                .arg(m_shadow.groups.size())
                .arg(m_shadow.shownRows()));
    const auto [first, last] = geo.rowsInView();
    for (int i = first; i <= last; ++i) {
        const GroupListRow row = geo.row(i);
        if (!m_shadow.knows(row.node) || geo.rowOf(row.node).index != i)
            return fail(u"the second list's shown row %1 is not where the shadow has it"_s.arg(i));
        if (!twin->isGroup(row.node) &&
            std::as_const(*twin).nodeTexts(row.node) != m_shadow.texts.value(row.node))
            return fail(u"the second list's shown row %1 has other texts"_s.arg(i));
    }
    if (twin->sortColumn() != m_expectedSortColumn || twin->sortOrder() != m_expectedSortOrder)
        return fail(u"the second list tells another sort"_s);
    // Nodes that went take the focus and the selection with them; the first group of an empty
    // content takes the focus.
    if (!m_shadow.knows(m_twinFocused))
        m_twinFocused = m_shadow.groups.empty() ? nullptr : m_shadow.groups.front().node;
    if (!m_shadow.knows(m_twinSelected))
        m_twinSelected = nullptr;
    if (twin->focusedNode() != m_twinFocused)
        return fail(u"the second list's focus is on %1, expected %2"_s.arg(describe(twin->focusedNode()),
                                                                           describe(m_twinFocused)));
    if (twin->selectedNode() != m_twinSelected)
        return fail(u"the second list's selection is %1, expected %2"_s.arg(describe(twin->selectedNode()),
                                                                            describe(m_twinSelected)));
    return true;
}

bool SoakTest::checkFull()
{
    const GroupListGeometry &geo = TGroupListPrivate::get(m_list)->geometry;
    int index = 0;
    for (size_t g = 0; g < m_shadow.groups.size(); ++g) {
        const ShadowGroup &s = m_shadow.groups[g];
        const TListGroup *group = s.handle;
        if (group->caption() != s.caption)
            return fail(u"group %1 has another caption"_s.arg(g));
        if (geo.row(index++).node != s.node)
            return fail(u"group %1's row is not where expected"_s.arg(g));
        for (int r = 0; r < group->rowCount(); ++r) {
            PGLItem node = s.rows[size_t(r)];
            if (group->rowAt(r) != node || group->indexOfRow(node) != r)
                return fail(u"row %1 of group %2 is not where expected"_s.arg(r).arg(g));
            if (group->rowTextsAt(r) != m_shadow.texts.value(node))
                return fail(u"row %1 of group %2 has other texts"_s.arg(r).arg(g));
            if (m_list->groupOfNode(node) != group)
                return fail(u"row %1 of group %2 names another group"_s.arg(r).arg(g));
            if (s.expanded && geo.row(index++).node != node)
                return fail(u"row %1 of group %2 is not shown where expected"_s.arg(r).arg(g));
        }
    }
    return true;
}

void SoakTest::randomInteractionKeepsTheListConsistent()
{
    const quint64 seed = quint64(environmentNumber("ZARVEL_SOAK_SEED", qint64(DefaultSeed)));
    const qint64 steps = environmentNumber("ZARVEL_SOAK_STEPS", 100000);
    const qint64 guardSeconds = environmentNumber("ZARVEL_SOAK_SECONDS", 600);
    qInfo("soak: seed %llu (set ZARVEL_SOAK_SEED to replay), %lld steps, failing after %lld s", seed, steps,
          guardSeconds);
    m_rng.seed(seed);

    // Dates as the program's users read them: the German short format is the data's own
    // day.month.year, the form the shadow reads.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    m_list->clear();
    m_shadow.clear();
    fill();
    m_expectedSortColumn = m_list->sortColumn();
    m_expectedSortOrder = m_list->sortOrder();
    m_twinRng.seed(seed + 1);
    m_twin = std::make_unique<TGroupList>();
    for (int c = 0; c < m_list->columns()->count(); ++c) {
        const TGroupListColumn *column = m_list->columns()->item(c);
        TGroupListColumn *copy = m_twin->columns()->append();
        copy->setColumnType(column->columnType());
        copy->setSortType(column->sortType());
        copy->setWidth(70);
    }
    m_twin->setItemHeight(23);
    m_twin->resize(560, 300);
    m_twin->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_twin.get()));
    m_twin->showContentOf(m_list);
    m_twinFocused = m_twin->focusedNode();
    QCoreApplication::processEvents();

    QElapsedTimer clock;
    clock.start();
    for (m_step = 0; m_step < steps; ++m_step) {
        // Only a guard: a run that takes this long hangs somewhere, or has become far too slow.
        if (clock.elapsed() >= guardSeconds * 1000) {
            fail(u"only %1 of %2 steps in %3 s"_s.arg(m_step).arg(steps).arg(guardSeconds));
            break;
        }
        m_expectFocus = m_expectSelection = m_sortExpected = false;
        m_mustBeInView = nullptr;
        if (std::uniform_int_distribution<int>(0, 19)(m_twinRng) == 0) {
            twinStep();
            ++m_twinSteps;
        } else {
            step();
        }
        QCoreApplication::processEvents();
        // A grab paints also a list its window hides.
        if (m_step % 500 == 0) {
            m_list->viewport()->grab();
            m_twin->viewport()->grab();
        }

        if (m_sortExpected) {
            predictSort();
            checkSortedOrder();
            ++m_sortsChecked;
        }
        if (m_failure.isEmpty())
            checkCheap();
        if (m_failure.isEmpty())
            checkTwin();
        if (m_failure.isEmpty() && m_step % 1000 == 999)
            checkFull();
        if (!m_failure.isEmpty())
            break;
    }
    if (m_failure.isEmpty())
        checkFull();
    qInfo(
        "soak: %lld steps in %.1f s (%d through the second list), %d sorts and %d key lookups predicted, %d "
        "groups and %d rows at the end",
        m_step, clock.elapsed() / 1000.0, m_twinSteps, m_sortsChecked, m_lookupsFound, m_list->groupCount(),
        int(m_shadow.texts.size()));
    m_twin.reset();
    QLocale::setDefault(QLocale::c());
    if (!m_failure.isEmpty()) {
        QStringList recent(m_recent.begin(), m_recent.end());
        QFAIL(qPrintable(u"seed %1, step %2: %3\nlast steps:\n  %4"_s.arg(seed).arg(m_step).arg(
            m_failure, recent.join(u"\n  "_s))));
    }
}

// Filling 10 000 rows and clearing them again leaves the heap where it was.
void SoakTest::fillingAndClearingReturnsTheHeapToItsStart()
{
#ifdef ZARVEL_UNDER_ASAN
    QSKIP("the address sanitizer keeps freed memory in quarantine, so mallinfo2 cannot tell");
#else
    // The same rows every cycle: the glyph caches of painting them are full after the first.
    const auto cycle = [this] {
        m_rng.seed(DefaultSeed);
        m_list->clear();
        m_shadow.clear();
        fill();
        m_list->clear();
        m_shadow.clear();
        QCoreApplication::processEvents();
    };
    // The first cycles size the buffers that live as long as the list (and, in debug builds, the
    // storage kept for one clear to tell stale handles).
    for (int i = 0; i < 3; ++i)
        cycle();
    malloc_trim(0);
    const size_t start = mallinfo2().uordblks;
    for (int i = 0; i < 100; ++i)
        cycle();
    malloc_trim(0);
    const size_t end = mallinfo2().uordblks;
    qInfo("heap in use: %zu bytes at the start, %zu after 100 cycles", start, end);
    // A little slack for what Qt's own caches keep between cycles.
    QVERIFY2(end <= start + 16 * 1024, qPrintable(u"the heap grew by %1 bytes"_s.arg(qint64(end - start))));
#endif
}

// A screen reader keeps the interfaces it asked for; the list and its cells may end first, as
// when the program ends under one.
void SoakTest::aListEndsWhileAnAssistiveToolHoldsItsInterfaces()
{
    auto *list = new TGroupList;
    for (int c = 0; c < 7; ++c)
        list->columns()->append()->setWidth(60);
    TListGroup *group = list->addGroup(u"Produkt"_s);
    list->addRow(group) << NewRow;
    list->resize(400, 200);
    list->show();
    QVERIFY(QTest::qWaitForWindowExposed(list));

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
    QVERIFY(iface && iface->tableInterface());
    QVERIFY(iface->tableInterface()->cellAt(1, 0));
    const QAccessible::Id id = QAccessible::uniqueId(iface);
    delete list;
    QVERIFY(!QAccessible::accessibleInterface(id));
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
