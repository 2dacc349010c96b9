#pragma once

/// \file
/// TGroupListModelAdapter, which shows a Qt item model grouped in a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/glitem.h>

#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class QAbstractItemModel;

namespace Zarvel {

class TGroupList;
class TGroupListModelAdapterPrivate;

/// Shows a QAbstractItemModel in a TGroupList, grouped, and keeps the list following the
/// model's changes. The list's content belongs to the adapter while both exist: it fills the
/// list from the model and changes it in place, one row per changed row.
///
/// A fill reads the groups and holds every row as a place: a row's texts are read from the model
/// the first time the list wants them (to paint it, through its texts' handle, to edit it), and
/// every row's when the list sorts or looks up. A reset of a million rows so costs about their
/// nodes, not a data() call per cell. The places follow the model's inserts, removals and changes
/// of group; before a flat model's rows move, the rows not read yet are read. The adapter's
/// destruction reads them all, so the list goes on showing them whole.
///
/// Two shapes: a flat model whose rows are grouped by the text of one column (Grouped), or a
/// two-level model whose top-level rows are the groups and their children the rows (Tree). Each
/// of the list's six text columns (logical columns 1 to 6) shows one model column in one role,
/// read as text by textOf(): by default the display texts of the model's columns in order, in a
/// flat model without the group column.
///
/// - dataChanged() rewrites the texts of those rows only and repaints their rows; a new group
///   text moves the row to its group, made when it is new, and a group left empty goes.
/// - rowsInserted(), rowsRemoved() and rowsMoved() insert, remove and move the list's rows and
///   groups, in a time that depends on the rows that changed and the groups they touch, not on
///   the model's size, but for a flat model's map of model rows, moved in memory (a pointer a
///   row, and an int a row while places are held). Moves of top-level rows of a tree, and a change of more
///   rows at once than placing them one by one would pay for (more than 64, and more than four per group of a
///   flat model or an eighth of a tree's groups), fill the list again.
/// - layoutChanged(), modelReset() and a change of the model's columns fill the list again.
///
/// Rows keep the model's order within their group until the list is sorted; a sort by a
/// header click reorders the list, never the model, and a row that comes later goes to the end
/// of its group. Groups come in the order their texts first appear in the model, or sorted by
/// their text (SortedByText); groups made later join at the end, or at their sorted place.
///
/// A done box flipped in the list (TGroupList::checkStateChanged()) is written to the model:
/// Qt::Checked or Qt::Unchecked in Qt::CheckStateRole when the column shows that role,
/// otherwise "1" or "0" (true or false, 1 or 0 for a value of that type) in Qt::EditRole. A
/// model that refuses it gets its own value shown again.
///
/// \code
/// Zarvel::TGroupListModelAdapter adapter(&list, &model);  // grouped by column 0
/// adapter.setColumn(5, 4, Qt::CheckStateRole);            // list column 5: the done boxes
/// \endcode
class ZARVEL_LIST_EXPORT TGroupListModelAdapter : public QObject
{
    Q_OBJECT

public:
    /// How the model's rows become groups and rows.
    enum Shape
    {
        Grouped, ///< A flat model: the top-level rows, grouped by the text of groupColumn().
        Tree ///< Top-level rows are the groups (groupColumn() gives the caption), their children the rows.
    };
    Q_ENUM(Shape)
    /// The order of the groups of a Grouped model.
    enum GroupOrder
    {
        FirstAppearance, ///< In the order their texts first appear in the model.
        SortedByText     ///< By their texts, with a-z taken as A-Z, then code unit by code unit.
    };
    Q_ENUM(GroupOrder)
    /// The list's text columns: logical columns 1 to TextCount.
    static constexpr int TextCount = 6;

    /// Shows model (which may be nullptr, then the list stays empty) in list. When the list has
    /// no columns yet, the adapter makes them: column 0 and one per shown model column, captioned
    /// with the model's header texts, which they then follow. parent owns the adapter, as for any
    /// QObject.
    explicit TGroupListModelAdapter(TGroupList *list, QAbstractItemModel *model = nullptr,
                                    QObject *parent = nullptr);
    /// Leaves the list showing what it shows.
    ~TGroupListModelAdapter() override;

    /// The list the model is shown in; nullptr once it is destroyed.
    TGroupList *list() const;
    /// The model shown, or nullptr.
    QAbstractItemModel *model() const;
    /// Shows model instead (nullptr: none, the list is emptied); the list is filled again.
    void setModel(QAbstractItemModel *model);

    /// Grouped by default.
    Shape shape() const;
    /// Sets the shape; the list is filled again.
    void setShape(Shape shape);
    /// The model column whose display text groups a flat model or captions a tree's groups; 0 by
    /// default.
    int groupColumn() const;
    /// Sets the group column; the list is filled again.
    void setGroupColumn(int column);
    /// FirstAppearance by default.
    GroupOrder groupOrder() const;
    /// Sets the order of the groups; the list is filled again.
    void setGroupOrder(GroupOrder order);

    /// Shows modelColumn's data in role in the list's column listColumn (1 to TextCount);
    /// modelColumn -1 leaves it empty. The list is filled again.
    void setColumn(int listColumn, int modelColumn, int role = Qt::DisplayRole);
    /// The model column that listColumn shows, -1 for none.
    int modelColumn(int listColumn) const;
    /// The role that listColumn shows.
    int role(int listColumn) const;

    /// The node that shows a row of the model (of a tree, also a top-level row: its group's
    /// node), nullptr for an index the list does not show.
    PGLItem nodeOf(const QModelIndex &index) const;
    /// The model's index of node's row in the model column that listColumn shows (of a tree's
    /// group node, its top-level row in the group column); invalid for a node not shown from
    /// the model and for a column that shows none.
    QModelIndex indexOf(PGLItem node, int listColumn = 1) const;

    /// How a value of role reads in the list: in Qt::CheckStateRole "1" for Qt::Checked and "0"
    /// otherwise; a QDate or QDateTime as day.month.year ("01.10.2008"); a bool as "1" or "0";
    /// anything else as QVariant::toString() gives it (an int as its decimal text).
    static QString textOf(const QVariant &value, int role = Qt::DisplayRole);

private:
    std::unique_ptr<TGroupListModelAdapterPrivate> d;
};

} // namespace Zarvel
