// A program of someone else's, built against an installed Zarvel with Qt's keywords off and a
// debug standard library, that names its own Error, EventHost, TSettings, guardedCall, TGroupList,
// TListGroup and ListError: the headers compile beside them, counts read right, the signals reach
// lambdas, a done box is clicked where the list says it is, and calls out of range give nothing
// and a warning, never an exception. Exits 0 when all of that holds; else says what failed.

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

void click(QWidget *viewport, const QPoint &at)
{
    const QPointF local(at);
    const QPointF global(viewport->mapToGlobal(at));
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QApplication::sendEvent(viewport, &release);
}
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

    int checks = 0, clicks = 0, currents = 0, selections = 0, expands = 0, collapses = 0, sorts = 0,
        resets = 0;
    Zarvel::PGLItem checkedRow = nullptr;
    bool checkedTo = false;
    QObject::connect(&list, &Zarvel::TGroupList::checkStateChanged,
                     [&](Zarvel::PGLItem row, int column, bool checked) {
                         ++checks;
                         checkedRow = row;
                         checkedTo = checked && column == 2;
                     });
    QObject::connect(&list, &Zarvel::TGroupList::itemClicked, [&](Zarvel::PGLItem, int) { ++clicks; });
    QObject::connect(&list, &Zarvel::TGroupList::currentChanged,
                     [&](Zarvel::PGLItem, Zarvel::PGLItem) { ++currents; });
    QObject::connect(&list, &Zarvel::TGroupList::selectionChanged, [&] { ++selections; });
    QObject::connect(&list, &Zarvel::TGroupList::expanded, [&](Zarvel::TListGroup *) { ++expands; });
    QObject::connect(&list, &Zarvel::TGroupList::collapsed, [&](Zarvel::TListGroup *) { ++collapses; });
    QObject::connect(&list, &Zarvel::TGroupList::sortIndicatorChanged, [&](int, Qt::SortOrder) { ++sorts; });
    QObject::connect(&list, &Zarvel::TGroupList::contentReset, [&] { ++resets; });
    int heights = 0;
    QObject::connect(&list, &Zarvel::TGroupList::itemHeightChanged, [&](int) { ++heights; });

    // The done box of the first row, found where the list says it is.
    const Zarvel::PGLItem first = novels->rowAt(0);
    const QRect box = list.checkBoxRect(first, 2);
    expect(!box.isEmpty(), "checkBoxRect() of a shown done box");
    expect(list.itemAt(box.center()) == first, "itemAt() the box's centre is its row");
    expect(list.visualRect(first, 2).contains(box), "the box lies in its cell's visualRect()");
    click(list.viewport(), box.center());
    expect(checks == 1 && checkedRow == first && checkedTo, "one checkStateChanged(row, 2, true)");
    expect(list.nodeTexts(first).at(1) == QStringLiteral("1"), "the click ticked the box's text");
    expect(clicks == 1 && selections <= 1 && currents <= 1, "one itemClicked()");

    list.collapse(poems);
    list.expand(poems);
    list.sortByColumn(1);
    list.setItemHeight(list.itemHeight() + 2);
    list.clear();
    expect(collapses == 1 && expands == 1, "one collapsed() and one expanded()");
    expect(sorts == 1, "one sortIndicatorChanged()");
    expect(heights == 1, "one itemHeightChanged()");
    expect(resets == 1, "one contentReset()");

    // Out of range: nothing back and a warning, never an exception.
    const int before = warnings;
    bool threw = false;
    try {
        expect(list.groupAt(5) == nullptr, "groupAt() past the end is nullptr");
        expect(list.visualRect(nullptr).isEmpty(), "visualRect(nullptr) is empty");
        expect(list.addRow(nullptr, {QStringLiteral("x")}).isEmpty(), "addRow(nullptr) adds nothing");
        list.previewSettings()->setColumn(9);
        list.previewSettings()->setActive(true);
        expect(!list.previewSettings()->active(), "a preview column outside the list stays off");
    } catch (...) {
        threw = true;
    }
    expect(!threw, "no exception from calls out of range");
    expect(warnings > before, "calls out of range warn under zarvel.list");

    if (failures == 0)
        std::printf("the program's own names, the counts, the signals and the hit-testing all hold\n");
    return failures == 0 ? 0 : 1;
}
