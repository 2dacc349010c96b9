// A Qt item model shown grouped in the list: flat and as a tree, every change the model tells,
// the roles read as texts, done boxes written back, and the list's own sorting, lookup and
// collapsing over the adapted rows.
#include "support/paintcounter.h"
#include <zarvel/list/private/tgrouplist_p.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tgrouplistmodeladapter.h>
#include <zarvel/listaccessibility/grouplistaccessiblefactory.h>

#include <QAccessible>
#include <QPaintEvent>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <vector>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TGroupListModelAdapter;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
// The list as text: one line per group, "caption: row, row", each row its texts up to the last
// one that is not empty, joined by '|'.
QStringList dump(const TGroupList &list)
{
    // Texts are read through rowTextsAt, so a dump also makes the list read rows it has not read
    // before; tests that count reads rely on this.
    QStringList lines;
    for (int g = 0; g < list.groupCount(); ++g) {
        const TListGroup *group = list.groupAt(g);
        QStringList rows;
        for (int r = 0; r < group->rowCount(); ++r) {
            QStringList texts = group->rowTextsAt(r).toStringList();
            // Trailing empty texts are dropped so that a column showing nothing leaves no mark:
            // the texts Carrot, 0 and an empty one give "Carrot|0". An empty text between two
            // filled ones stays and shows as "||".
            while (!texts.isEmpty() && texts.last().isEmpty())
                texts.removeLast();
            rows << texts.join(u'|');
        }
        lines << group->caption() + u": "_s + rows.join(u", "_s);
    }
    return lines;
}

// Builds the cells of one table row: group in column 0, name in column 1, done box in column 2.
// The items have no owner until the caller hands them to a model or a parent item.
QList<QStandardItem *> flatRow(const QString &group, const QString &name, bool done)
{
    // The box item holds a check state and no text, so its display role reads as nothing; a column
    // has to ask for the check-state role to show it.
    auto *check = new QStandardItem;
    check->setCheckable(true);
    check->setCheckState(done ? Qt::Checked : Qt::Unchecked);
    return {new QStandardItem(group), new QStandardItem(name), check};
}

// A tree row has no group cell, as its parent stands for the group. Name and done box therefore
// sit one column further left than in a flat row, at 0 and 1.
QList<QStandardItem *> treeRow(const QString &name, bool done)
{
    QList<QStandardItem *> row = flatRow({}, name, done);
    // takeFirst takes the group item out of the list without freeing it, and it never reached a
    // model that would own it, so it is deleted here.
    delete row.takeFirst();
    return row;
}

// Fruit: Apple (done), Banana; Veg: Carrot; Nuts: Almond (done), as rows of one table, grouped by
// column 0, or as a tree of the three groups. The done boxes show the check state.
void fill(QStandardItemModel &model, bool tree)
{
    // The labels also give the model its column captions, which the adapter copies to the list's
    // columns; a tree has one label fewer because it lacks the group column.
    model.setHorizontalHeaderLabels(tree ? QStringList{u"Name"_s, u"Done"_s}
                                         : QStringList{u"Group"_s, u"Name"_s, u"Done"_s});
    if (!tree) {
        model.appendRow(flatRow(u"Fruit"_s, u"Apple"_s, true));
        model.appendRow(flatRow(u"Veg"_s, u"Carrot"_s, false));
        // Banana stands apart from Apple, with Carrot between them, so that grouping has to gather
        // model rows 0 and 2 under Fruit and list rows cannot simply follow model rows.
        model.appendRow(flatRow(u"Fruit"_s, u"Banana"_s, false));
        model.appendRow(flatRow(u"Nuts"_s, u"Almond"_s, true));
        return;
    }
    // The children are hung on the group item before it enters the model, so the model takes the
    // group in one insertion together with its rows.
    const auto group = [&](const QString &caption, const QList<QList<QStandardItem *>> &rows) {
        auto *item = new QStandardItem(caption);
        for (const QList<QStandardItem *> &row : rows)
            item->appendRow(row);
        model.appendRow(item);
    };
    group(u"Fruit"_s, {treeRow(u"Apple"_s, true), treeRow(u"Banana"_s, false)});
    group(u"Veg"_s, {treeRow(u"Carrot"_s, false)});
    group(u"Nuts"_s, {treeRow(u"Almond"_s, true)});
}

// A list on a window showing a model through an adapter; done boxes in column 2.
struct Fixture
{
    // Shape and column mapping are set before the model, so that the first fill already uses them.
    // Passing nullptr as the model lets a test set up more, such as the group order or the list's
    // columns, and call setModel itself afterwards.
    explicit Fixture(QAbstractItemModel *model, TGroupListModelAdapter::Shape shape,
                     int doneRole = Qt::CheckStateRole)
        : adapter(&list)
    {
        adapter.setShape(shape);
        // List column 2 is the done column in both shapes, but its model column differs: 2 in a
        // flat model, 1 in a tree whose rows have no group cell.
        adapter.setColumn(2, shape == TGroupListModelAdapter::Tree ? 1 : 2, doneRole);
        adapter.setModel(model);
        list.resize(500, 300);
    }
    // Needed before clicks, editing and paint counts, which want a window on screen; the result is
    // false when the window is not exposed in time.
    bool show()
    {
        list.show();
        return QTest::qWaitForWindowExposed(&list);
    }
    // Every model row the adapter maps shows the model's texts.
    void verifyMap(const QAbstractItemModel &model, const QModelIndex &parent = {})
    {
        // Walks the model, not the list, so a model row the adapter has lost shows up as a null
        // node. The check goes both ways: from index to node, then from node back to index.
        for (int r = 0; r < model.rowCount(parent); ++r) {
            const QModelIndex index = model.index(r, 0, parent);
            // A top-level row of a tree is a group: its node must be a group node, and its caption
            // is text 0. The call then repeats for its children, whose parent is valid, so they
            // take the path for rows below.
            if (adapter.shape() == TGroupListModelAdapter::Tree && !parent.isValid()) {
                const PGLItem group = adapter.nodeOf(index);
                QVERIFY(group && list.isGroup(group));
                QCOMPARE(list.nodeTexts(group).value(0), index.data().toString());
                verifyMap(model, index);
                continue;
            }
            const PGLItem node = adapter.nodeOf(index);
            QVERIFY(node);
            // Text 0 of a row belongs to list column 1, as column 0 is the group column; in
            // general text i belongs to list column i + 1.
            QCOMPARE(list.nodeTexts(node).value(0), adapter.indexOf(node, 1).data().toString());
            // Comparing texts is not enough where rows read alike, such as the many empty rows of
            // one test. The row number proves that the node leads back to this very row.
            QCOMPARE(adapter.indexOf(node, 1).row(), r);
        }
    }

    // The list is declared before the adapter because the adapter is built with its address;
    // members are destroyed in reverse, so the adapter goes first, while the list still exists.
    TGroupList list;
    TGroupListModelAdapter adapter;
};

// Two levels of rows of three texts that move: what a model with its own move support tells.
// Its top-level rows are the rows of a flat model, or the groups of a tree (text 0 the caption).
class MovingModel : public QAbstractItemModel
{
public:
    // In a flat model the children stay empty and texts holds group, name and done flag. In a tree
    // texts holds the caption, and each child holds name and done flag.
    struct Item
    {
        QStringList texts;
        std::vector<QStringList> children;
    };
    std::vector<Item> items;
    // When set, setData changes nothing and returns false, which lets a test see how a refused
    // edit or flip is undone in the list.
    bool refuses = false;

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (!hasIndex(row, column, parent))
            return {};
        // The internal id tells the level: 0 marks a top-level row, and a child carries its
        // parent's row plus one. A child of top-level row 0 thus has id 1, and the added one keeps
        // it apart from the 0 of the top level.
        return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : quintptr(0));
    }
    QModelIndex parent(const QModelIndex &child) const override
    {
        // Undoes the numbering of index(): id 1 leads to top-level row 0, id 2 to row 1. A parent
        // index is given in column 0, as Qt's models do by convention.
        return child.internalId() == 0 ? QModelIndex()
                                       : createIndex(int(child.internalId() - 1), 0, quintptr(0));
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        if (!parent.isValid())
            return int(items.size());
        // Two levels and no more: an index with a nonzero id is itself a child and has no rows
        // below it.
        return parent.internalId() == 0 ? int(items[size_t(parent.row())].children.size()) : 0;
    }
    int columnCount(const QModelIndex & = {}) const override { return 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Display and edit role give the same string, while the check-state role gives nothing.
        // Tests with this model therefore map the done column to the display role.
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // value() gives an empty string beyond the end, so a child with two texts can be asked for
        // its third column, and a caption row for its second.
        return textsOf(index).value(index.column());
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (refuses || role != Qt::EditRole)
            return false;
        // Unlike the reading side, this uses operator[], so the row must already have a text in
        // that column.
        textsOf(index)[index.column()] = value.toString();
        Q_EMIT dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
        return true;
    }
    // Moves count rows to stand before dest, where dest counts rows as they were before the move.
    // Top-level rows move within the top level, and a group's rows move into the same or another
    // group, so a valid from goes with a valid to.
    bool moveRows(const QModelIndex &from, int row, int count, const QModelIndex &to, int dest) override
    {
        // beginMoveRows refuses a move onto the moved rows themselves, in which case nothing has
        // been touched yet. Otherwise it tells the views about the move, so it must come before
        // the rows are changed.
        if (!beginMoveRows(from, row, row + count - 1, to, dest))
            return false;
        if (!from.isValid()) {
            std::vector<Item> moved(items.begin() + row, items.begin() + row + count);
            items.erase(items.begin() + row, items.begin() + row + count);
            // Erasing the moved rows first shifts later places down by count. Moving rows 0 and 1
            // to 4 inserts at 4 - 2 = 2; moving row 3 to 0 inserts at 0 unchanged.
            const int at = dest > row ? dest - count : dest;
            items.insert(items.begin() + at, moved.begin(), moved.end());
        } else {
            auto &source = items[size_t(from.row())].children;
            // The rows are copied out before the erase, so source and target may be the same
            // vector.
            std::vector<QStringList> moved(source.begin() + row, source.begin() + row + count);
            source.erase(source.begin() + row, source.begin() + row + count);
            // The shift applies just when the rows stay in one group. Moving row 1 of one group to
            // row 2 of another inserts at 2, as nothing was taken out of the target.
            const int at = from == to && dest > row ? dest - count : dest;
            auto &target = items[size_t(to.row())].children;
            target.insert(target.begin() + at, moved.begin(), moved.end());
        }
        // Comes after the rows are in their new places, because a listener to rowsMoved reads the
        // model right away.
        endMoveRows();
        return true;
    }

private:
    // Finds the texts behind an index for both data(), which is const, and setData(), which writes
    // through the reference; hence the const_cast. The index must be valid and belong to this
    // model.
    QStringList &textsOf(const QModelIndex &index) const
    {
        auto &self = const_cast<MovingModel &>(*this);
        if (index.internalId() == 0)
            return self.items[size_t(index.row())].texts;
        return self.items[index.internalId() - 1].children[size_t(index.row())];
    }
};

// Records the region of every paint of a widget.
class PaintRegions : public QObject
{
public:
    // Watches the widget from outside through an event filter, so that the paints of a list's
    // viewport can be seen without a subclass of it.
    explicit PaintRegions(QWidget *w) { w->installEventFilter(this); }
    QRegion painted;
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // The regions are united over all paints since the last reset, so the bounding
            // rectangle covers whatever was painted even when it came in several events.
            painted += static_cast<QPaintEvent *>(event)->region();
            ++count;
        }
        // Returning false passes the event on, so the widget still paints as usual.
        return false;
    }
};

// Counts the reads of the cells a row of the list shows: in a flat model the cells beside the
// group column 0, in a tree the cells of the top-level rows' children.
class CountingModel : public QStandardItemModel
{
public:
    // Mutable because data() is const. The tests reset it to 0 between steps to count the reads of
    // one step alone.
    mutable int reads = 0;
    bool tree = false;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // A read is one call for one cell, so a row with a name and a done box costs two. Group
        // texts and captions are left out of the count, as grouping cannot do without them. Calls
        // made by the test itself, for example through index.data(), count as well.
        if (tree ? index.parent().isValid() : index.column() != 0)
            ++reads;
        return QStandardItemModel::data(index, role);
    }
};

// Three groups of a hundred rows, each a name and a done box; the names fall as the rows go on,
// so a sort by name reverses them. A flat model's rows take the groups in turn.
constexpr int ManyRows = 300;
// Row 0 is "Name 999" and row 299 is "Name 700". The numbers all have three digits, so comparing
// them as texts gives the same order as comparing them as numbers.
QString nameOf(int row)
{
    return u"Name %1"_s.arg(999 - row);
}

// The done box is ticked on even rows, but what counts as the row differs: the model row in a flat
// model, the row within its group in a tree.
void fillMany(CountingModel &model, bool tree)
{
    model.tree = tree;
    const QString groups[] = {u"Fruit"_s, u"Veg"_s, u"Nuts"_s};
    if (!tree) {
        for (int r = 0; r < ManyRows; ++r)
            model.appendRow(flatRow(groups[r % 3], nameOf(r), r % 2 == 0));
        return;
    }
    for (int g = 0; g < 3; ++g) {
        auto *item = new QStandardItem(groups[g]);
        // The names run on across the groups: row 50 of the second group is nameOf(1 * 100 + 50),
        // "Name 849".
        for (int r = 0; r < ManyRows / 3; ++r)
            item->appendRow(treeRow(nameOf(g * (ManyRows / 3) + r), r % 2 == 0));
        model.appendRow(item);
    }
}

// QWidget::render paints a widget that was never shown, so two lists can be compared without
// windows on the screen. The white fill gives both images the same ground wherever the list paints
// nothing.
QImage rendered(TGroupList &list)
{
    QImage image(list.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    list.render(&image);
    return image;
}

using Change = std::function<void(QStandardItemModel &)>;
using Move = std::function<void(MovingModel &)>;
} // namespace

// Qt Test runs a function ending in _data first and then calls its namesake once for each table
// row made there. The class has no fields; the tests build the models and lists they need, so none
// leans on what another left in them.
class tst_ListModelAdapter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void aFlatModelIsGroupedByOneColumn_data();
    void aFlatModelIsGroupedByOneColumn();
    void aTreeShowsItsTopLevelRowsAsGroups();
    void valuesReadAsTexts_data();
    void valuesReadAsTexts();
    void columnsAndRolesAreMapped();
    void everyChangeOfTheModelIsFollowed_data();
    void everyChangeOfTheModelIsFollowed();
    void manyRowsAtOnceFillTheListAgain_data();
    void manyRowsAtOnceFillTheListAgain();
    void movedRowsAreFollowed_data();
    void movedRowsAreFollowed();
    void oneRowsChangeRewritesAndRepaintsThatRowOnly();
    void aFlippedDoneBoxIsWrittenToTheModel_data();
    void aFlippedDoneBoxIsWrittenToTheModel();
    void aRefusedFlipShowsTheModelsValueAgain();
    void anEditedCellGoesToTheModelOrBackWhenRefused();
    void sortLookupAndCollapseWorkOverTheAdaptedRows();
    void aRemovedFocusedRowLeavesTheFocusOnItsGroup();
    void aResetReadsEachRowOnceWhenFirstWanted_data();
    void aResetReadsEachRowOnceWhenFirstWanted();
    void changesWhileRowsArePlacesReadTheChangedRowsAlone_data();
    void changesWhileRowsArePlacesReadTheChangedRowsAlone();
    void rowsNotReadYetPaintAsRowsReadWhole();
    void anAssistiveToolReadsARowNotReadYet();
    void theRowsStayWholeWhenTheAdapterGoes();
};

void tst_ListModelAdapter::aFlatModelIsGroupedByOneColumn_data()
{
    QTest::addColumn<TGroupListModelAdapter::GroupOrder>("order");
    QTest::addColumn<QStringList>("expected");
    // Both orders keep the model's row order inside a group and differ in the groups: Veg first
    // appears in row 1 and Nuts in row 3, while by text Nuts comes before Veg.
    QTest::newRow("first appearance")
        << TGroupListModelAdapter::FirstAppearance
        << QStringList{u"Fruit: Apple|1, Banana|0"_s, u"Veg: Carrot|0"_s, u"Nuts: Almond|1"_s};
    QTest::newRow("sorted by text") << TGroupListModelAdapter::SortedByText
                                    << QStringList{u"Fruit: Apple|1, Banana|0"_s, u"Nuts: Almond|1"_s,
                                                   u"Veg: Carrot|0"_s};
}

void tst_ListModelAdapter::aFlatModelIsGroupedByOneColumn()
{
    QFETCH(TGroupListModelAdapter::GroupOrder, order);
    QFETCH(QStringList, expected);
    QStandardItemModel model;
    fill(model, false);
    // The fixture gets no model yet, so that the group order is set before the one fill made by
    // setModel.
    Fixture f(nullptr, TGroupListModelAdapter::Grouped);
    f.adapter.setGroupOrder(order);
    f.adapter.setModel(&model);
    QCOMPARE(dump(f.list), expected);
    // The columns come from the model's header: the group column, then the others in order.
    QCOMPARE(f.list.columns()->count(), 3);
    QCOMPARE(f.list.columns()->item(0)->caption(), u"Group"_s);
    QCOMPARE(f.list.columns()->item(1)->caption(), u"Name"_s);
    // Nobody made this column by hand: its check-box type comes from the adapter, which was told
    // to read the check-state role for it.
    QCOMPARE(f.list.columns()->item(2)->columnType(), TGroupListColumn::ctCheckBox);
    // A header change after the fill has to reach the caption too, without a new setModel.
    model.setHeaderData(1, Qt::Horizontal, u"Fruit or not"_s);
    QCOMPARE(f.list.columns()->item(1)->caption(), u"Fruit or not"_s);
    f.verifyMap(model);
}

void tst_ListModelAdapter::aTreeShowsItsTopLevelRowsAsGroups()
{
    QStandardItemModel model;
    fill(model, true);
    Fixture f(&model, TGroupListModelAdapter::Tree);
    QCOMPARE(dump(f.list),
             (QStringList{u"Fruit: Apple|1, Banana|0"_s, u"Veg: Carrot|0"_s, u"Nuts: Almond|1"_s}));
    f.verifyMap(model);
    // A group node maps back to its top-level row.
    QCOMPARE(f.adapter.indexOf(f.list.groupAt(1)->node()), model.index(1, 0));
    // The content is the adapter's: a clear of someone else's shows the model again.
    f.list.clear();
    QCOMPARE(dump(f.list).size(), 3);
    f.verifyMap(model);
}

// The table fixes the text form the list works with: dates as day.month.year, and truth values as
// 1 and 0.
void tst_ListModelAdapter::valuesReadAsTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("text");
    QTest::newRow("checked") << QVariant::fromValue(Qt::Checked) << int(Qt::CheckStateRole) << u"1"_s;
    QTest::newRow("checked as int") << QVariant(int(Qt::Checked)) << int(Qt::CheckStateRole) << u"1"_s;
    // A half-checked box counts as not done: the list's texts know 1 and 0 and have no third
    // state.
    QTest::newRow("partly checked") << QVariant::fromValue(Qt::PartiallyChecked) << int(Qt::CheckStateRole)
                                    << u"0"_s;
    // A missing check state reads as "0", so the box shows unticked; a missing display value, in
    // the last row of this table, reads as an empty text instead.
    QTest::newRow("no check state") << QVariant() << int(Qt::CheckStateRole) << u"0"_s;
    QTest::newRow("date") << QVariant(QDate(2008, 10, 1)) << int(Qt::DisplayRole) << u"01.10.2008"_s;
    // The time is dropped, so 23:59 on 1 October still reads 01.10.2008 and does not slip into the
    // next day.
    QTest::newRow("date and time") << QVariant(QDateTime(QDate(2008, 10, 1), QTime(23, 59)))
                                   << int(Qt::DisplayRole) << u"01.10.2008"_s;
    QTest::newRow("progress") << QVariant(42) << int(Qt::UserRole) << u"42"_s;
    // A plain conversion of a bool variant would give "true"; the list needs "1", the same text a
    // ticked box has.
    QTest::newRow("bool") << QVariant(true) << int(Qt::EditRole) << u"1"_s;
    QTest::newRow("text") << QVariant(u"Aufgabenmodul"_s) << int(Qt::DisplayRole) << u"Aufgabenmodul"_s;
    QTest::newRow("none") << QVariant() << int(Qt::DisplayRole) << QString();
}

void tst_ListModelAdapter::valuesReadAsTexts()
{
    QFETCH(QVariant, value);
    QFETCH(int, role);
    QFETCH(QString, text);
    // textOf is static and works from the value and the role alone, so neither a list nor a model
    // is needed here.
    QCOMPARE(TGroupListModelAdapter::textOf(value, role), text);
}

void tst_ListModelAdapter::columnsAndRolesAreMapped()
{
    // One module per row: product, name, started (a date), progress (an int in a role of its
    // own), done (a check state).
    QStandardItemModel model;
    auto *started = new QStandardItem;
    started->setData(QDate(2008, 10, 1), Qt::DisplayRole);
    // The display text "about half" is there to be ignored: column 3 is mapped to a role of its
    // own, and 55 has to appear in its place.
    auto *progress = new QStandardItem(u"about half"_s);
    progress->setData(55, Qt::UserRole + 1);
    auto *done = new QStandardItem;
    done->setCheckState(Qt::Checked);
    model.appendRow(
        {new QStandardItem(u"Zarvel"_s), new QStandardItem(u"Editor"_s), started, progress, done});
    TGroupList list;
    TGroupListModelAdapter adapter(&list);
    adapter.setColumn(3, 3, Qt::UserRole + 1);
    adapter.setColumn(4, 4, Qt::CheckStateRole);
    // A model column of -1 leaves the list column without a source. Its text stays empty, and dump
    // trims it, which is why the expected line ends with the done box.
    adapter.setColumn(5, -1);
    adapter.setModel(&model);
    // Column 1 was never mapped and defaults to the model column of the same number; the date in
    // column 2 arrives the same way.
    QCOMPARE(adapter.modelColumn(1), 1);
    QCOMPARE(adapter.modelColumn(5), -1);
    QCOMPARE(adapter.role(4), int(Qt::CheckStateRole));
    QCOMPARE(dump(list), QStringList{u"Zarvel: Editor|01.10.2008|55|1"_s});
}

void tst_ListModelAdapter::everyChangeOfTheModelIsFollowed_data()
{
    QTest::addColumn<bool>("tree");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("expected");
    // Tells whether the list may be filled anew, which destroys its nodes, or has to follow the
    // change in place and keep the nodes of untouched rows.
    QTest::addColumn<bool>("filledAgain");
    const QString veg = u"Veg: Carrot|0"_s, nuts = u"Nuts: Almond|1"_s;

    QTest::newRow("flat: one text") << false << Change([](QStandardItemModel &m) {
        m.item(2, 1)->setText(u"Blueberry"_s);
    }) << QStringList{u"Fruit: Apple|1, Blueberry|0"_s, veg, nuts}
                                    << false;
    QTest::newRow("flat: one check state")
        << false << Change([](QStandardItemModel &m) { m.item(1, 2)->setCheckState(Qt::Checked); })
        << QStringList{u"Fruit: Apple|1, Banana|0"_s, u"Veg: Carrot|1"_s, nuts} << false;
    // The place in the group follows from the model rows: Cherry comes in at row 1, after Apple at
    // 0 and before Banana, now at 3, so it becomes the group's second row.
    QTest::newRow("flat: a row into its group's middle")
        << false
        << Change([](QStandardItemModel &m) { m.insertRow(1, flatRow(u"Fruit"_s, u"Cherry"_s, false)); })
        << QStringList{u"Fruit: Apple|1, Cherry|0, Banana|0"_s, veg, nuts} << false;
    // Walnut at row 0 is now the model's first row, yet Nuts stays the third group: a change
    // followed in place leaves standing groups where they are.
    QTest::newRow("flat: a row before its group's rows")
        << false
        << Change([](QStandardItemModel &m) { m.insertRow(0, flatRow(u"Nuts"_s, u"Walnut"_s, false)); })
        << QStringList{u"Fruit: Apple|1, Banana|0"_s, veg, u"Nuts: Walnut|0, Almond|1"_s} << false;
    // A group that arises from a change goes to the end, although its row stands second in the
    // model; only a new fill would order it by first appearance.
    QTest::newRow("flat: a row of a new group")
        << false
        << Change([](QStandardItemModel &m) { m.insertRow(1, flatRow(u"Seeds"_s, u"Sesame"_s, false)); })
        << QStringList{u"Fruit: Apple|1, Banana|0"_s, veg, nuts, u"Seeds: Sesame|0"_s} << false;
    QTest::newRow("flat: a row removed") << false << Change([](QStandardItemModel &m) { m.removeRow(0); })
                                         << QStringList{u"Fruit: Banana|0"_s, veg, nuts} << false;
    // Rows 1 and 2 are Carrot and Banana. Veg loses its last row and disappears, as a flat model
    // has no empty groups.
    QTest::newRow("flat: a group's last row removed")
        << false << Change([](QStandardItemModel &m) { m.removeRows(1, 2); })
        << QStringList{u"Fruit: Apple|1"_s, nuts} << false;
    // Changing the group text moves the row: Carrot, at model row 1, goes between Apple at 0 and
    // Banana at 2, and Veg is left empty and goes.
    QTest::newRow("flat: into another group")
        << false << Change([](QStandardItemModel &m) { m.item(1, 0)->setText(u"Fruit"_s); })
        << QStringList{u"Fruit: Apple|1, Carrot|0, Banana|0"_s, nuts} << false;
    QTest::newRow("flat: into a new group")
        << false << Change([](QStandardItemModel &m) { m.item(3, 0)->setText(u"Grains"_s); })
        << QStringList{u"Fruit: Apple|1, Banana|0"_s, veg, u"Grains: Almond|1"_s} << false;
    // Sorted by name, the model reads Almond, Apple, Banana, Carrot. A sort tells a changed
    // layout, not single moves, so the list is filled again and the groups take the new order of
    // first appearance.
    QTest::newRow("flat: the model sorted") << false << Change([](QStandardItemModel &m) { m.sort(1); })
                                            << QStringList{nuts, u"Fruit: Apple|1, Banana|0"_s, veg} << true;
    QTest::newRow("flat: reset") << false << Change([](QStandardItemModel &m) { m.clear(); }) << QStringList{}
                                 << true;

    QTest::newRow("tree: one text") << true << Change([](QStandardItemModel &m) {
        m.item(0)->child(1, 0)->setText(u"Blueberry"_s);
    }) << QStringList{u"Fruit: Apple|1, Blueberry|0"_s, veg, nuts}
                                    << false;
    QTest::newRow("tree: a caption") << true << Change([](QStandardItemModel &m) {
        m.item(1)->setText(u"Vegetables"_s);
    }) << QStringList{u"Fruit: Apple|1, Banana|0"_s, u"Vegetables: Carrot|0"_s, nuts}
                                     << false;
    QTest::newRow("tree: a row at a group's top")
        << true << Change([](QStandardItemModel &m) { m.item(1)->insertRow(0, treeRow(u"Beet"_s, true)); })
        << QStringList{u"Fruit: Apple|1, Banana|0"_s, u"Veg: Beet|1, Carrot|0"_s, nuts} << false;
    QTest::newRow("tree: a group with its rows") << true << Change([](QStandardItemModel &m) {
        // The child is attached before the group is inserted, so the model tells the insertion of
        // the group alone and the adapter has to fetch its rows itself. In a tree the new group
        // goes to its model row, not to the end.
        auto *group = new QStandardItem(u"Seeds"_s);
        group->appendRow(treeRow(u"Sesame"_s, false));
        m.insertRow(1, group);
    }) << QStringList{u"Fruit: Apple|1, Banana|0"_s, u"Seeds: Sesame|0"_s, veg, nuts}
                                                 << false;
    QTest::newRow("tree: a row removed")
        << true << Change([](QStandardItemModel &m) { m.item(0)->removeRow(0); })
        << QStringList{u"Fruit: Banana|0"_s, veg, nuts} << false;
    QTest::newRow("tree: a group removed") << true << Change([](QStandardItemModel &m) { m.removeRow(1); })
                                           << QStringList{u"Fruit: Apple|1, Banana|0"_s, nuts} << false;
    QTest::newRow("tree: reset") << true << Change([](QStandardItemModel &m) { m.clear(); }) << QStringList{}
                                 << true;
}

void tst_ListModelAdapter::everyChangeOfTheModelIsFollowed()
{
    QFETCH(bool, tree);
    QFETCH(Change, change);
    QFETCH(QStringList, expected);
    QFETCH(bool, filledAgain);
    QStandardItemModel model;
    fill(model, tree);
    Fixture f(&model, tree ? TGroupListModelAdapter::Tree : TGroupListModelAdapter::Grouped);
    // A row no change touches keeps its node unless the list is filled again.
    const PGLItem kept = f.list.groupAt(0)->rowAt(1);
    // Made after the first fill, so it counts just the resets the change causes.
    QSignalSpy resets(&f.list, &TGroupList::contentReset);
    change(model);
    QCOMPARE(dump(f.list), expected);
    QCOMPARE(resets.count(), filledAgain ? 1 : 0);
    // After a new fill the old node must not be asked for at all, so that test comes first.
    // Removing model rows 1 and 2 takes Banana itself away, so the node's group is looked up
    // before its text. Two cases rename the row, hence the two names.
    if (!filledAgain && f.list.groupOfNode(kept))
        QVERIFY(f.list.nodeTexts(kept).value(0) == u"Banana"_s ||
                f.list.nodeTexts(kept).value(0) == u"Blueberry"_s);
    f.verifyMap(model);
    // The shown row count follows the rows, so the list's geometry has every row.
    int rows = 0;
    for (int g = 0; g < f.list.groupCount(); ++g)
        rows += f.list.groupAt(g)->rowCount();
    // shownRowCount leaves out the group rows, and no group is collapsed here, so it must equal
    // the sum of the groups' rows.
    QCOMPARE(f.list.shownRowCount(), rows);
}

void tst_ListModelAdapter::manyRowsAtOnceFillTheListAgain_data()
{
    QTest::addColumn<bool>("tree");
    QTest::addColumn<int>("count");
    // Ten rows are followed one by one, while a hundred rows in a flat model make the list start
    // over. The same hundred inside one tree group are followed in place, since they are
    // neighbours under a known group.
    QTest::addColumn<bool>("filledAgain");
    QTest::newRow("flat: a few rows") << false << 10 << false;
    QTest::newRow("flat: many rows") << false << 100 << true;
    QTest::newRow("tree: many rows of a group") << true << 100 << false;
}

void tst_ListModelAdapter::manyRowsAtOnceFillTheListAgain()
{
    QFETCH(bool, tree);
    QFETCH(int, count);
    QFETCH(bool, filledAgain);
    QStandardItemModel model;
    fill(model, tree);
    Fixture f(&model, tree ? TGroupListModelAdapter::Tree : TGroupListModelAdapter::Grouped);
    QSignalSpy resets(&f.list, &TGroupList::contentReset);
    // Empty rows: in a flat model a group of their own with an empty caption.
    if (tree)
        model.insertRows(1, count, model.index(0, 0));
    else
        model.insertRows(1, count);
    QCOMPARE(resets.count(), filledAgain ? 1 : 0);
    // Filled again, the new group stands where its text first appears.
    const TListGroup *grown = f.list.groupAt(tree ? 0 : filledAgain ? 1 : 3);
    QVERIFY(grown);
    QCOMPARE(grown->caption(), tree ? u"Fruit"_s : QString());
    // The tree's group also still holds Apple and Banana, so it has count + 2 rows.
    QCOMPARE(grown->rowCount(), count + (tree ? 2 : 0));
    f.verifyMap(model);
    // Taking the rows out again must lead back to the start in every case, with the empty group
    // gone from the flat list.
    model.removeRows(1, count, tree ? model.index(0, 0) : QModelIndex());
    QCOMPARE(dump(f.list),
             (QStringList{u"Fruit: Apple|1, Banana|0"_s, u"Veg: Carrot|0"_s, u"Nuts: Almond|1"_s}));
}

void tst_ListModelAdapter::movedRowsAreFollowed_data()
{
    QTest::addColumn<bool>("tree");
    QTest::addColumn<Move>("move");
    QTest::addColumn<QStringList>("expected");
    // The model goes from Apple, Banana, Carrot, Cherry to Carrot, Cherry, Apple, Banana. Fruit
    // takes the new order, but stays before Veg even though Carrot now leads the model: a move
    // does not reorder the groups of a flat list.
    QTest::newRow("flat: two rows down")
        << false << Move([](MovingModel &m) { m.moveRows({}, 0, 2, {}, 4); })
        << QStringList{u"Fruit: Cherry|0, Apple|1, Banana|0"_s, u"Veg: Carrot|0"_s};
    QTest::newRow("flat: a row up") << false << Move([](MovingModel &m) {
        m.moveRows({}, 3, 1, {}, 0);
    }) << QStringList{u"Fruit: Cherry|0, Apple|1, Banana|0"_s, u"Veg: Carrot|0"_s};
    // Destination 3 is one past the group's last row, so Apple and Banana land behind Cherry.
    QTest::newRow("tree: rows down in a group")
        << true << Move([](MovingModel &m) { m.moveRows(m.index(0, 0), 0, 2, m.index(0, 0), 3); })
        << QStringList{u"Fruit: Cherry|0, Apple|1, Banana|0"_s, u"Veg: Carrot|0"_s};
    QTest::newRow("tree: a row up in a group")
        << true << Move([](MovingModel &m) { m.moveRows(m.index(0, 0), 2, 1, m.index(0, 0), 0); })
        << QStringList{u"Fruit: Cherry|0, Apple|1, Banana|0"_s, u"Veg: Carrot|0"_s};
    QTest::newRow("tree: a row to another group")
        << true << Move([](MovingModel &m) { m.moveRows(m.index(0, 0), 1, 1, m.index(1, 0), 0); })
        << QStringList{u"Fruit: Apple|1, Cherry|0"_s, u"Veg: Banana|0, Carrot|0"_s};
    // The group takes its rows along, although the model tells the move of the top-level row
    // alone.
    QTest::newRow("tree: a group") << true << Move([](MovingModel &m) {
        m.moveRows({}, 1, 1, {}, 0);
    }) << QStringList{u"Veg: Carrot|0"_s, u"Fruit: Apple|1, Banana|0, Cherry|0"_s};
}

void tst_ListModelAdapter::movedRowsAreFollowed()
{
    QFETCH(bool, tree);
    QFETCH(Move, move);
    QFETCH(QStringList, expected);
    // Fruit: Apple (done), Banana, Cherry; Veg: Carrot; the done flags as texts.
    MovingModel model;
    if (tree) {
        model.items = {{{u"Fruit"_s}, {{u"Apple"_s, u"1"_s}, {u"Banana"_s, u"0"_s}, {u"Cherry"_s, u"0"_s}}},
                       {{u"Veg"_s}, {{u"Carrot"_s, u"0"_s}}}};
    } else {
        model.items = {{{u"Fruit"_s, u"Apple"_s, u"1"_s}, {}},
                       {{u"Fruit"_s, u"Banana"_s, u"0"_s}, {}},
                       {{u"Veg"_s, u"Carrot"_s, u"0"_s}, {}},
                       {{u"Fruit"_s, u"Cherry"_s, u"0"_s}, {}}};
    }
    // The done flags are plain texts in this model, so the done column reads the display role
    // instead of the check state.
    Fixture f(&model, tree ? TGroupListModelAdapter::Tree : TGroupListModelAdapter::Grouped, Qt::DisplayRole);
    move(model);
    QCOMPARE(dump(f.list), expected);
    f.verifyMap(model);
}

void tst_ListModelAdapter::oneRowsChangeRewritesAndRepaintsThatRowOnly()
{
    QStandardItemModel model;
    fill(model, false);
    Fixture f(&model, TGroupListModelAdapter::Grouped);
    QVERIFY(f.show());
    PaintRegions paints(f.list.viewport());
    // Lets the paints still pending from showing the window happen now, so that they are not
    // counted for the change below.
    QCoreApplication::processEvents();
    paints.painted = {};
    paints.count = 0;
    const PGLItem banana = f.adapter.nodeOf(model.index(2, 0));
    // The rectangle is in the viewport's coordinates, the same as the paint regions; an empty one
    // would mean the row is out of view and make the check below meaningless.
    const QRect row = f.list.visualRect(banana);
    QVERIFY(!row.isEmpty());

    model.item(2, 2)->setCheckState(Qt::Checked);
    // An update is painted later from the event loop, so the test waits for it instead of checking
    // at once.
    QTRY_VERIFY(paints.count > 0);
    QVERIFY2(row.contains(paints.painted.boundingRect()), "more than the changed row was painted");
    // A change that reads as before paints nothing.
    paints.painted = {};
    paints.count = 0;
    // The model tells this change, but in a role no list column reads, so the row's texts come out
    // as before and nothing needs painting.
    model.item(2, 1)->setData(u"x"_s, Qt::UserRole);
    model.item(2, 1)->setText(u"Banana"_s);
    // A paint that was wrongly asked for would be queued; running the events gives it the chance
    // to show up before the count is read.
    QCoreApplication::processEvents();
    QCOMPARE(paints.count, 0);
}

void tst_ListModelAdapter::aFlippedDoneBoxIsWrittenToTheModel_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("unticked"); // the model's value in a done column of values
    QTest::addColumn<QVariant>("ticked");
    // The two values stay empty, as this case uses the item's own check state instead.
    QTest::newRow("check state") << int(Qt::CheckStateRole) << QVariant() << QVariant();
    QTest::newRow("a text") << int(Qt::DisplayRole) << QVariant(u"0"_s) << QVariant(u"1"_s);
    // Text, number and bool cases look the same in the list, "0" and "1", but the value written
    // back must have the type the model had before.
    QTest::newRow("a number") << int(Qt::DisplayRole) << QVariant(qlonglong(0)) << QVariant(qlonglong(1));
    QTest::newRow("a bool") << int(Qt::DisplayRole) << QVariant(false) << QVariant(true);
}

void tst_ListModelAdapter::aFlippedDoneBoxIsWrittenToTheModel()
{
    QFETCH(int, role);
    QFETCH(QVariant, unticked);
    QFETCH(QVariant, ticked);
    QStandardItemModel model;
    fill(model, false);
    if (role != Qt::CheckStateRole)
        model.item(1, 2)->setData(unticked, Qt::EditRole);
    // No model yet: the columns are made first, because a done column read from a plain value role
    // must be given its check-box type by hand, and the click needs a column with boxes.
    Fixture f(nullptr, TGroupListModelAdapter::Grouped, role);
    f.list.columns()->append();
    f.list.columns()->append()->setWidth(100);
    f.list.columns()->append()->setColumnType(TGroupListColumn::ctCheckBox);
    f.adapter.setModel(&model);
    QVERIFY(f.show());
    QSignalSpy flips(&f.list, &TGroupList::checkStateChanged);
    QSignalSpy writes(&model, &QAbstractItemModel::dataChanged);
    const PGLItem carrot = f.adapter.nodeOf(model.index(1, 0));
    // The box is hit in viewport coordinates, which is why the list had to be shown. Column 2 is
    // counted as a list column, while its text is number 1.
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, {}, f.list.checkBoxRect(carrot, 2).center());
    if (role == Qt::CheckStateRole)
        QCOMPARE(model.item(1, 2)->checkState(), Qt::Checked);
    else
        QCOMPARE(model.item(1, 2)->data(Qt::EditRole), ticked); // in the model's own type
    QCOMPARE(f.list.nodeTexts(carrot).value(1), u"1"_s);
    // One flip, one write: the model's answer does not come back as a second flip.
    QCOMPARE(flips.count(), 1);
    // A second write here would mean that the model's dataChanged was taken for a new flip and
    // sent back to the model.
    QCOMPARE(writes.count(), 1);
    // And the model's own change shows in the list.
    if (role == Qt::CheckStateRole)
        model.item(1, 2)->setCheckState(Qt::Unchecked);
    else
        model.item(1, 2)->setData(unticked, Qt::EditRole);
    QCOMPARE(f.list.nodeTexts(carrot).value(1), u"0"_s);
    // A change that comes from the model is reported by checkStateChanged as well, so the count
    // goes from 1 to 2.
    QCOMPARE(flips.count(), 2);
}

void tst_ListModelAdapter::aRefusedFlipShowsTheModelsValueAgain()
{
    MovingModel model;
    model.items = {{{u"Fruit"_s, u"Apple"_s, u"0"_s}, {}}};
    model.refuses = true;
    Fixture f(nullptr, TGroupListModelAdapter::Grouped, Qt::DisplayRole);
    f.list.columns()->append();
    f.list.columns()->append();
    f.list.columns()->append()->setColumnType(TGroupListColumn::ctCheckBox);
    f.adapter.setModel(&model);
    const PGLItem apple = f.adapter.nodeOf(model.index(0, 0));
    QSignalSpy flips(&f.list, &TGroupList::checkStateChanged);
    // The assignment writes through to the list's row, so the adapter hears of it, offers the
    // value to the model and puts the old text back, all before the next line runs; no event loop
    // is needed.
    f.list.nodeTexts(apple)[1] = u"1"_s; // as a click flips it
    QCOMPARE(f.list.nodeTexts(apple).value(1), u"0"_s);
    QCOMPARE(model.items[0].texts.value(2), u"0"_s);
    QCOMPARE(flips.count(), 2); // the flip and its undoing, no loop
}

void tst_ListModelAdapter::anEditedCellGoesToTheModelOrBackWhenRefused()
{
    // Types a new text into list column 1 and commits it with Return. Selecting everything first
    // makes the typed text replace the old one instead of adding to it.
    const auto edit = [](Fixture &f, PGLItem row, const QString &text) {
        f.list.setColumnEditable(1, true);
        QVERIFY(f.list.editCell(row, 1));
        auto *editor = f.list.cellEditor();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QVERIFY(!f.list.isEditing());
    };
    QStandardItemModel model;
    fill(model, false);
    Fixture f(&model, TGroupListModelAdapter::Grouped);
    QVERIFY(f.show());
    // The node is fetched before the edit and used after it, so the test also shows that an
    // accepted edit keeps the row's node.
    const PGLItem banana = f.adapter.nodeOf(model.index(2, 0));
    edit(f, banana, u"Pear"_s);
    QCOMPARE(model.item(2, 1)->text(), u"Pear"_s);
    QCOMPARE(f.list.nodeTexts(banana).value(0), u"Pear"_s);

    MovingModel refusing;
    refusing.items = {{{u"Fruit"_s, u"Apple"_s, u"0"_s}, {}}};
    refusing.refuses = true;
    Fixture g(nullptr, TGroupListModelAdapter::Grouped, Qt::DisplayRole);
    g.list.columns()->append();
    g.list.columns()->append()->setWidth(100);
    g.adapter.setModel(&refusing);
    QVERIFY(g.show());
    const PGLItem apple = g.adapter.nodeOf(refusing.index(0, 0));
    edit(g, apple, u"Pear"_s);
    // The editor closed normally, yet the refusal brings the model's text back into the row.
    QCOMPARE(g.list.nodeTexts(apple).value(0), u"Apple"_s);
}

void tst_ListModelAdapter::sortLookupAndCollapseWorkOverTheAdaptedRows()
{
    QStandardItemModel model;
    fill(model, false);
    // The model rows are now Apple 0, Cherry 1, Carrot 2, Banana 3 and Almond 4, the numbers used
    // below.
    model.insertRow(1, flatRow(u"Fruit"_s, u"Cherry"_s, false));
    Fixture f(&model, TGroupListModelAdapter::Grouped);
    // The first call on a column sorts it ascending, and a second call on the same column turns
    // the order round.
    f.list.sortByColumn(1);
    f.list.sortByColumn(1); // descending
    QCOMPARE(dump(f.list).first(), u"Fruit: Cherry|0, Banana|0, Apple|1"_s);
    QCOMPARE(model.item(0, 1)->text(), u"Apple"_s); // the model keeps its order
    // A change finds its row wherever the sort put it; a row that comes later ends its group.
    model.item(0, 1)->setText(u"Avocado"_s);
    // Date would lead a descending order, but a row inserted later is put at the end of its group;
    // the list does not sort again by itself for it.
    model.appendRow(flatRow(u"Fruit"_s, u"Date"_s, false));
    QCOMPARE(dump(f.list).first(), u"Fruit: Cherry|0, Banana|0, Avocado|1, Date|0"_s);
    QVERIFY(f.list.lookUpRow(u'b'));
    // Typing b leads to Banana, model row 3, past Cherry, which stands first in the sorted group.
    QCOMPARE(f.list.focusedNode(), f.adapter.nodeOf(model.index(3, 0)));
    f.list.collapse(f.list.groupAt(0));
    // Fruit's four rows are hidden, which leaves Carrot and Almond.
    QCOMPARE(f.list.shownRowCount(), 2);
    // A fill again keeps the sort.
    model.sort(0);
    QCOMPARE(dump(f.list).first(), u"Fruit: Date|0, Cherry|0, Banana|0, Avocado|1"_s);
}

void tst_ListModelAdapter::aRemovedFocusedRowLeavesTheFocusOnItsGroup()
{
    QStandardItemModel model;
    fill(model, false);
    Fixture f(&model, TGroupListModelAdapter::Grouped);
    const PGLItem banana = f.adapter.nodeOf(model.index(2, 0));
    // Focus and selection are separate states; both are put on the row so that their different
    // fates can be checked when it goes.
    f.list.setFocusedNode(banana);
    f.list.selectNode(banana);
    QSignalSpy current(&f.list, &TGroupList::currentChanged);
    QSignalSpy selection(&f.list, &TGroupList::selectionChanged);
    model.removeRow(2);
    // The focus goes up to the group, not to the neighbour Apple, whereas the selection becomes
    // empty and does not follow it.
    QCOMPARE(f.list.focusedNode(), f.list.groupAt(0)->node());
    QCOMPARE(f.list.selectedNode(), nullptr);
    QCOMPARE(current.count(), 1);
    QCOMPARE(selection.count(), 1);
    // The focus on a group that goes moves to the next group.
    f.list.setFocusedNode(f.list.groupAt(1)->node());
    // With Banana gone, model row 1 is Carrot, the only row of Veg. Its removal takes the group
    // away, and Nuts moves up to index 1 and gets the focus.
    model.removeRow(1);
    QCOMPARE(f.list.focusedNode(), f.list.groupAt(1)->node());
    QCOMPARE(f.list.groupAt(1)->caption(), u"Nuts"_s);
}

void tst_ListModelAdapter::aResetReadsEachRowOnceWhenFirstWanted_data()
{
    QTest::addColumn<bool>("tree");
    QTest::newRow("flat") << false;
    QTest::newRow("tree") << true;
}

void tst_ListModelAdapter::aResetReadsEachRowOnceWhenFirstWanted()
{
    QFETCH(bool, tree);
    CountingModel model;
    fillMany(model, tree);
    Fixture f(&model, tree ? TGroupListModelAdapter::Tree : TGroupListModelAdapter::Grouped);
    // The fill reads the groups alone.
    QCOMPARE(model.reads, 0);
    // The size of a group is known without reading a cell of its rows; until a row is wanted, it
    // is merely a place that leads to its model row.
    QCOMPARE(f.list.groupAt(1)->rowCount(), ManyRows / 3);
    // A row wanted is read whole (its name and its done box), once; a flat model's row 151 is
    // the 51st of the second group.
    const int wanted = tree ? ManyRows / 3 + 50 : 151;
    const PGLItem row = f.list.groupAt(1)->rowAt(50);
    QCOMPARE(f.list.nodeTexts(row).value(0), nameOf(wanted));
    // The tick follows the row within its group in the tree, where 50 is even and gives "1", and
    // the model row in the flat model, where 151 is odd and gives "0".
    QCOMPARE(f.list.nodeTexts(row).value(1), (tree ? 50 : wanted) % 2 == 0 ? u"1"_s : u"0"_s);
    // Two reads for two calls of nodeTexts: the first read the name and the done cell together,
    // and the second found them kept.
    QCOMPARE(model.reads, 2);
    QCOMPARE(f.adapter.indexOf(row, 1).data().toString(), nameOf(wanted));
    // The line above read a cell through the model itself, which counts too, so the counter starts
    // again from here.
    model.reads = 0;
    // Painting reads the rows in view and no more.
    QVERIFY(f.show());
    QTRY_VERIFY(model.reads > 0);
    // Two cells for each row that fits in the viewport, plus one row cut off at the edge. With a
    // height of 280 and rows of 20, for example, that would allow 2 * 15 = 30 reads.
    QVERIFY(model.reads <= 2 * (f.list.viewport()->height() / f.list.itemHeight() + 1));
    // A sort reads every row not read yet, and orders the texts read.
    f.list.sortByColumn(1);
    // 2 * 300 = 600 cells is the most a sort may read, together with the painting before it;
    // reading a row twice would go beyond that.
    QVERIFY(model.reads <= 2 * ManyRows);
    const int reads = model.reads;
    // Ascending order puts the smallest name first. In the tree that is row 99 of Fruit, "Name
    // 900"; in the flat model Fruit has rows 0, 3 and so on up to 297, which gives "Name 702".
    QCOMPARE(f.list.groupAt(0)->rowTextsAt(0).value(0), nameOf(tree ? ManyRows / 3 - 1 : ManyRows - 3));
    dump(f.list);
    // Must come before verifyMap, whose own reads through the model raise the counter.
    QCOMPARE(model.reads, reads);
    f.verifyMap(model);
}

void tst_ListModelAdapter::changesWhileRowsArePlacesReadTheChangedRowsAlone_data()
{
    QTest::addColumn<bool>("tree");
    QTest::newRow("flat") << false;
    QTest::newRow("tree") << true;
}

void tst_ListModelAdapter::changesWhileRowsArePlacesReadTheChangedRowsAlone()
{
    QFETCH(bool, tree);
    CountingModel model;
    fillMany(model, tree);
    Fixture f(&model, tree ? TGroupListModelAdapter::Tree : TGroupListModelAdapter::Grouped);
    // No row has been read when the changes come, so the adapter has to move the places of rows
    // whose texts it does not have yet.
    if (tree) {
        model.item(0)->insertRow(0, treeRow(u"First"_s, false));
        model.item(1)->removeRow(10);
        auto *seeds = new QStandardItem(u"Seeds"_s);
        seeds->appendRow(treeRow(u"Sesame"_s, true));
        model.insertRow(1, seeds);
        // With Seeds inserted at 1, the top level is Fruit, Seeds, Veg, Nuts, so item 3 is Nuts.
        // The renamed row has not been read, and its change should cost no read now.
        model.item(3)->child(5)->setText(u"Renamed"_s);
    } else {
        model.insertRow(0, flatRow(u"Veg"_s, u"First"_s, false));
        // The insertion moved the old rows down by one and this removal moves those after it up
        // again, so from row 10 on the numbers are the original ones: row 20 is in Nuts, row 30 in
        // Fruit and row 40 in Veg.
        model.removeRow(10);
        model.item(20, 0)->setText(u"Seeds"_s); // a new group
        model.item(30, 0)->setText(u"Nuts"_s);  // into another group
        model.item(40, 1)->setText(u"Renamed"_s);
    }
    // The rows that came (two cells each), not the others.
    QVERIFY2(model.reads <= 4, qPrintable(QString::number(model.reads)));
    // Every place still finds its row: the list reads as a fill of the changed model, but for
    // the order of a flat model's groups, which keeps the groups where they were.
    Fixture fresh(&model, tree ? TGroupListModelAdapter::Tree : TGroupListModelAdapter::Grouped);
    QStringList followed = dump(f.list);
    QStringList filled = dump(fresh.list);
    // In the flat model First makes Veg the group of row 0, so a new fill starts with Veg, while
    // the followed list still starts with Fruit. Sorting the lines evens that out; the order of
    // rows inside a line is still compared.
    followed.sort();
    filled.sort();
    QCOMPARE(followed, filled);
    f.verifyMap(model);
}

void tst_ListModelAdapter::rowsNotReadYetPaintAsRowsReadWhole()
{
    CountingModel model;
    fillMany(model, false);
    Fixture places(&model, TGroupListModelAdapter::Grouped);
    Fixture whole(&model, TGroupListModelAdapter::Grouped);
    // Dumping the second list reads its rows completely, so the two lists differ just in what they
    // have read when they are painted.
    dump(whole.list);
    model.reads = 0;
    const QImage painted = rendered(places.list);
    // Proves that the first list still had rows to read while painting; otherwise the two images
    // would be equal for the wrong reason.
    QVERIFY(model.reads > 0);
    QCOMPARE(painted, rendered(whole.list));
}

void tst_ListModelAdapter::anAssistiveToolReadsARowNotReadYet()
{
    // The factory has to be in place before the list's interface is first asked for, or Qt would
    // give the list a general one.
    Zarvel::installGroupListAccessibleFactory();
    CountingModel model;
    fillMany(model, true);
    Fixture f(&model, TGroupListModelAdapter::Tree);
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(&f.list)->tableInterface();
    QVERIFY(table);
    // The table's rows count the group rows: the second group's row 50 stands at 1 + 100 + 1 + 50.
    QAccessibleInterface *cell = table->cellAt(ManyRows / 3 + 52, 1);
    QVERIFY(cell);
    QCOMPARE(cell->text(QAccessible::Name), nameOf(ManyRows / 3 + 50));
    // Asking for one cell reads its row whole, name and done box, and no other row.
    QCOMPARE(model.reads, 2);
}

void tst_ListModelAdapter::theRowsStayWholeWhenTheAdapterGoes()
{
    CountingModel model;
    fillMany(model, true);
    TGroupList list;
    auto *adapter = new TGroupListModelAdapter(&list, nullptr, &list);
    adapter->setShape(TGroupListModelAdapter::Tree);
    adapter->setModel(&model);
    // This adapter gets the model in its constructor and the shape afterwards, so setting the
    // shape has to regroup what was already filled.
    TGroupListModelAdapter whole(new TGroupList, &model, nullptr);
    whole.setShape(TGroupListModelAdapter::Tree);
    const QStringList expected = dump(*whole.list());
    // Here the list goes before its adapter, which lives on to the end of the test and must cope
    // with a list that is no longer there.
    delete whole.list();
    // Not one row of this list has been read up to now. The adapter has to read them into the list
    // as it goes, since afterwards nothing leads from a place to the model.
    delete adapter;
    // Changed after the adapter is gone, so the list must still show the old "Name 999".
    model.item(0)->child(0)->setText(u"Changed"_s);
    QCOMPARE(dump(list), expected);
    // An adapter destroyed with its list (its parent) leaves nothing to read.
    auto *owner = new TGroupList;
    new TGroupListModelAdapter(owner, &model, owner);
    // A child is deleted by the base classes' destructors, after TGroupList's own has run, so the
    // adapter must not read its rows into the list at that point as it does above.
    delete owner;
}

// Makes the QApplication that widgets need and runs the slots. The moc file is included at the end
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_ListModelAdapter)
#include "tst_listmodeladapter.moc"
