// A small library's books, grouped by shelf, in a TGroupList: sorted by year, one shelf
// collapsed, a status line that follows the clicks and the done boxes, and a button that folds
// every shelf.
//
//   bookshelf [--quit-after-show]   (the option closes the window once it has been shown)

#include <zarvel/list/tgrouplist.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TListGroup;

namespace {

struct Book
{
    const char *shelf;
    const char *title;
    const char *author;
    int year;
    int readPercent;
    bool onLoan;
};

const Book books[] = {
    {"Novels", "The Quiet Harbour", "M. Lindqvist", 1998, 100, false},
    {"Novels", "A Winter in Porto", "A. Serrano", 2011, 40, true},
    {"Novels", "Salt and Cedar", "R. Okafor", 2019, 0, false},
    {"Science", "Rivers of Ice", "H. Brandt", 2005, 75, false},
    {"Science", "The Patient Atom", "L. Moreau", 1987, 100, true},
    {"Science", "Counting the Stars", "K. Ishida", 2015, 20, false},
    {"Cooking", "Bread Every Day", "P. Novak", 2009, 60, false},
    {"Cooking", "Soups of the North", "E. Halvorsen", 2021, 0, true},
};

enum Column
{
    ShelfColumn,
    TitleColumn,
    AuthorColumn,
    YearColumn,
    ReadColumn,
    LoanColumn
};

// The text a row shows in a data column.
QString textIn(const QStringList &rowTexts, Column column)
{
    return rowTexts.value(column - 1);
}

void addColumn(TGroupList &list, const QString &caption, int width,
               TGroupListColumn::TColumnType type = TGroupListColumn::ctText,
               TGroupListColumn::TSortType sort = TGroupListColumn::stTextNoCase)
{
    TGroupListColumn *column = list.columns()->append();
    column->setCaption(caption);
    column->setWidth(width);
    column->setColumnType(type);
    column->setSortType(sort);
}

void fill(TGroupList &list)
{
    // Column 0 belongs to the groups: a row's first text is shown in column 1.
    addColumn(list, QStringLiteral("Shelf"), 90);
    addColumn(list, QStringLiteral("Title"), 170);
    addColumn(list, QStringLiteral("Author"), 120);
    addColumn(list, QStringLiteral("Year"), 60, TGroupListColumn::ctText, TGroupListColumn::stNumeric);
    addColumn(list, QStringLiteral("Read"), 80, TGroupListColumn::ctProgress, TGroupListColumn::stNumeric);
    addColumn(list, QStringLiteral("On loan"), 60, TGroupListColumn::ctCheckBox, TGroupListColumn::stNumeric);

    list.beginUpdate();
    TListGroup *group = nullptr;
    for (const Book &book : books) {
        const QString shelf = QString::fromUtf8(book.shelf);
        if (!group || group->caption() != shelf)
            group = list.addGroup(shelf);
        list.addRow(group) << QString::fromUtf8(book.title) << QString::fromUtf8(book.author)
                           << QString::number(book.year) << QString::number(book.readPercent)
                           << QString::number(book.onLoan ? 1 : 0);
    }
    list.endUpdate();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool quitAfterShow = app.arguments().contains(QStringLiteral("--quit-after-show"));

    QWidget window;
    window.setWindowTitle(QStringLiteral("Bookshelf"));
    auto *layout = new QVBoxLayout(&window);
    auto *list = new TGroupList(&window);
    auto *status = new QLabel(QStringLiteral("Click a book or a shelf."), &window);
    layout->addWidget(list);
    layout->addWidget(status);

    fill(*list);
    list->sort(YearColumn, Qt::AscendingOrder);
    for (int i = 0; i < list->groupCount(); ++i) {
        if (list->groupAt(i)->caption() == QStringLiteral("Cooking"))
            list->setGroupExpanded(list->groupAt(i), false); // the cookbooks start folded away
    }

    // A click on a row names the book and the column; a click on a shelf's row folds it.
    list->OnItemClick.setHandler([list, status](QObject *, PGLItem row, int column) {
        const QStringList &texts = list->nodeTexts(row);
        const QString caption = list->columns()->item(column)->caption();
        status->setText(QStringLiteral("%1 by %2 (%3)")
                            .arg(textIn(texts, TitleColumn), textIn(texts, AuthorColumn), caption));
    });
    list->OnGroupClick.setHandler([list, status](QObject *, PGLItem node) {
        TListGroup *shelf = list->groupOfNode(node);
        list->setGroupExpanded(shelf, !shelf->isExpanded());
        status->setText(QStringLiteral("Shelf %1: %2 books").arg(shelf->caption()).arg(shelf->rowCount()));
    });

    // The list's signals reach any receiver: a done box flipped is told, a button folds every shelf.
    auto *foldAll = new QPushButton(QStringLiteral("Fold every shelf"), &window);
    layout->addWidget(foldAll);
    // [signals]
    QObject::connect(list, &TGroupList::checkStateChanged, status, [status](PGLItem, int, bool lent) {
        status->setText(lent ? QStringLiteral("Lent out.") : QStringLiteral("Back on the shelf."));
    });
    QObject::connect(foldAll, &QPushButton::clicked, list, &TGroupList::collapseAll);
    // [signals]

    window.resize(640, 360);
    window.show();
    if (quitAfterShow)
        QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
