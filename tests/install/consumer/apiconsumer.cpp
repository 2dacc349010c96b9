// A program of someone else's, built against an installed Zarvel with Qt's keywords off and a
// debug standard library, that names its own Error, EventHost, TSettings, guardedCall, TGroupList,
// TListGroup and ListError: the headers compile beside them, counts read right, every signal
// reaches a lambda once per change and no other signal comes, a done box is clicked where the list
// says it is, and calls out of range or with null handles give nothing and a warning, never an
// exception. Exits 0 when all of that holds; else says what failed.

#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tgrouplistcolumns.h>
#include <zarvel/list/tgrouplistcontent.h>
#include <zarvel/list/tgrouplistmodeladapter.h>
#include <zarvel/list/tlistgroup.h>
#include <zarvel/list/tpreviewsettings.h>
#include <zarvel/list/tsortsettings.h>
#include <zarvel/list/turlsettings.h>
#include <zarvel/listaccessibility/grouplistaccessiblefactory.h>

#include <QApplication>
#include <QMouseEvent>

#include <cstdio>
#include <map>
#include <string>

// The user's own names, which no header of the library may take.
class Error
{
public:
    std::string what;
};
struct EventHost
{
    int events = 0;
};
struct TSettings
{};
const int guardedCall = 2; // a variable: no overload of a function of the library's could hide it
class TGroupList;          // declared and never defined: the library's list must not be this one
struct TListGroup
{
    int rows = 3;
};
struct ListError
{
    int code = 4;
};

namespace {
int failures = 0;
int warnings = 0;
QtMessageHandler previousHandler = nullptr;

void expect(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

void countListWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && context.category && QByteArray(context.category) == "zarvel.list")
        ++warnings;
    previousHandler(type, context, message);
}

void send(QWidget *viewport, QEvent::Type type, const QPoint &at, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

void click(QWidget *viewport, const QPoint &at)
{
    send(viewport, QEvent::MouseButtonPress, at, Qt::LeftButton);
    send(viewport, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// As a window system delivers one: a click, then a second press as a double-click and its release.
void doubleClick(QWidget *viewport, const QPoint &at)
{
    click(viewport, at);
    send(viewport, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    send(viewport, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

// How often each signal came since the last look, by name: a change is told once, by the signals
// it concerns and no other.
class Told
{
public:
    void operator()(const char *signal) { ++m_counts[signal]; }
    void expect(const std::map<std::string, int> &expected, const char *what)
    {
        if (m_counts != expected) {
            std::string got;
            for (const auto &[name, count] : m_counts)
                got += " " + name + "=" + std::to_string(count);
            std::fprintf(stderr, "FAIL: %s: the signals told were%s\n", what, got.c_str());
            ++failures;
        }
        m_counts.clear();
    }

private:
    std::map<std::string, int> m_counts;
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    previousHandler = qInstallMessageHandler(countListWarnings);
    const Error own{"mine"};
    const TGroupList *mineList = nullptr;
    expect(own.what == "mine" && EventHost().events == 0 && guardedCall == 2 && sizeof(TSettings) == 1 &&
               TListGroup().rows == 3 && ListError().code == 4 && !mineList,
           "the user's own names");

    Zarvel::TGroupList list;
    list.resize(400, 300);
    for (int c = 0; c < 3; ++c)
        list.columns()->append()->setWidth(100);
    list.columns()->item(2)->setColumnType(Zarvel::TGroupListColumn::ctCheckBox);
    Zarvel::TListGroup *novels = list.addGroup(QStringLiteral("Novels"));
    list.addRow(novels, {QStringLiteral("The Quiet Harbour"), QStringLiteral("0")});
    list.addRow(novels, {QStringLiteral("Salt and Iron"), QStringLiteral("1")});
    Zarvel::TListGroup *poems = list.addGroup(QStringLiteral("Poems"));
    list.addRow(poems, {QStringLiteral("Winter Field"), QStringLiteral("0")});
    list.show();

    expect(list.columns()->count() == 3, "columns()->count()");
    expect(list.groupCount() == 2, "groupCount()");
    expect(novels->rowCount() == 2 && poems->rowCount() == 1, "rowCount()");
    expect(novels->isExpanded(), "isExpanded()");

    // Every signal of the list's Qt interface, each to a lambda of its own.
    Told told;
    Zarvel::PGLItem checkedRow = nullptr, clickedGroup = nullptr, doubleClicked = nullptr;
    int checkedColumn = -1;
    bool checkedTo = false;
    QObject::connect(&list, &Zarvel::TGroupList::itemClicked,
                     [&](Zarvel::PGLItem, int) { told("itemClicked"); });
    QObject::connect(&list, &Zarvel::TGroupList::groupClicked, [&](Zarvel::PGLItem group) {
        told("groupClicked");
        clickedGroup = group;
    });
    QObject::connect(&list, &Zarvel::TGroupList::itemDoubleClicked, [&](Zarvel::PGLItem node, int) {
        told("itemDoubleClicked");
        doubleClicked = node;
    });
    QObject::connect(&list, &Zarvel::TGroupList::currentChanged,
                     [&](Zarvel::PGLItem, Zarvel::PGLItem) { told("currentChanged"); });
    QObject::connect(&list, &Zarvel::TGroupList::selectionChanged, [&] { told("selectionChanged"); });
    QObject::connect(&list, &Zarvel::TGroupList::checkStateChanged,
                     [&](Zarvel::PGLItem row, int column, bool checked) {
                         told("checkStateChanged");
                         checkedRow = row;
                         checkedColumn = column;
                         checkedTo = checked;
                     });
    QObject::connect(&list, &Zarvel::TGroupList::expanded, [&](Zarvel::TListGroup *) { told("expanded"); });
    QObject::connect(&list, &Zarvel::TGroupList::collapsed, [&](Zarvel::TListGroup *) { told("collapsed"); });
    QObject::connect(&list, &Zarvel::TGroupList::sortIndicatorChanged,
                     [&](int, Qt::SortOrder) { told("sortIndicatorChanged"); });
    QObject::connect(&list, &Zarvel::TGroupList::contentReset, [&] { told("contentReset"); });
    QObject::connect(&list, &Zarvel::TGroupList::itemHeightChanged, [&](int) { told("itemHeightChanged"); });

    // The done box of the first row, found where the list says it is.
    const Zarvel::PGLItem first = novels->rowAt(0);
    const QRect box = list.checkBoxRect(first, 2);
    expect(!box.isEmpty(), "checkBoxRect() of a shown done box");
    expect(list.itemAt(box.center()) == first, "itemAt() the box's centre is its row");
    expect(list.columnAt(box.center().x()) == 2, "columnAt() the box's centre is its column");
    expect(list.visualRect(first, 2).contains(box), "the box lies in its cell's visualRect()");
    click(list.viewport(), box.center());
    told.expect(
        {{"selectionChanged", 1}, {"currentChanged", 1}, {"checkStateChanged", 1}, {"itemClicked", 1}},
        "a click on a done box");
    expect(checkedRow == first && checkedColumn == 2 && checkedTo, "checkStateChanged(row, 2, true)");
    expect(list.nodeTexts(first).at(1) == QStringLiteral("1"), "the click ticked the box's text");

    // A group row, clicked right of its expand button.
    const QRect poemsRow = list.visualRect(poems->node());
    click(list.viewport(), poemsRow.center());
    told.expect({{"selectionChanged", 1}, {"currentChanged", 1}, {"groupClicked", 1}},
                "a click on a group row");
    expect(clickedGroup == poems->node(), "groupClicked() names the group's node");

    // A double-click on a text cell: two clicks, the second one a double-click as well.
    const Zarvel::PGLItem second = novels->rowAt(1);
    doubleClick(list.viewport(), list.visualRect(second, 1).center());
    told.expect(
        {{"selectionChanged", 1}, {"currentChanged", 1}, {"itemClicked", 2}, {"itemDoubleClicked", 1}},
        "a double-click on a cell");
    expect(doubleClicked == second, "itemDoubleClicked() names the row");

    list.collapse(poems);
    list.collapse(poems);
    told.expect({{"collapsed", 1}}, "collapse(), twice");
    list.expand(poems);
    told.expect({{"expanded", 1}}, "expand()");
    list.sortByColumn(1);
    told.expect({{"sortIndicatorChanged", 1}}, "sortByColumn()");
    list.setItemHeight(list.itemHeight() + 2);
    told.expect({{"itemHeightChanged", 1}}, "setItemHeight()");

    // Out of range and null handles: nothing back and a warning, never an exception.
    const int before = warnings;
    bool threw = false;
    try {
        expect(list.groupAt(5) == nullptr && list.groupAt(-1) == nullptr,
               "groupAt() out of range is nullptr");
        expect(novels->rowAt(2) == nullptr && novels->rowAt(-1) == nullptr,
               "rowAt() out of range is nullptr");
        Zarvel::TGLTexts none = novels->rowTextsAt(7);
        none.append(QStringLiteral("lost"));
        expect(none.isEmpty() && novels->rowCount() == 2,
               "rowTextsAt() out of range reads and writes nothing");
        Zarvel::TGLTexts nobody = list.nodeTexts(nullptr);
        nobody.append(QStringLiteral("lost"));
        expect(nobody.isEmpty(), "nodeTexts(nullptr) reads and writes nothing");
        expect(!list.isGroup(nullptr) && list.groupOfNode(nullptr) == nullptr, "a null node is no group");
        expect(list.visualRect(nullptr).isEmpty() && list.checkBoxRect(nullptr, 2).isEmpty(),
               "a null node has no rectangle");
        expect(list.checkBoxRect(first, 1).isEmpty() && list.checkBoxRect(first, 9).isEmpty(),
               "no done box in a text column or past the columns");
        expect(list.itemAt({-5, -5}) == nullptr && list.columnAt(-100) == -1, "nothing hit outside the rows");
        list.expand(nullptr);
        list.collapse(nullptr);
        list.scrollTo(nullptr);
        list.sortByColumn(42);
        expect(list.addRow(nullptr, {QStringLiteral("x")}).isEmpty(), "addRow(nullptr) adds nothing");
        list.previewSettings()->setColumn(9);
        list.previewSettings()->setActive(true);
        expect(!list.previewSettings()->active(), "a preview column outside the list stays off");
    } catch (...) {
        threw = true;
    }
    expect(!threw, "no exception from calls out of range");
    expect(warnings > before, "calls out of range warn under zarvel.list");
    told.expect({}, "calls out of range");

    list.clear();
    told.expect({{"contentReset", 1}}, "clear()");

    if (failures == 0)
        std::printf("the program's own names, the counts, the signals and the hit-testing all hold\n");
    return failures == 0 ? 0 : 1;
}
