/*
 * Serves groups of six-text rows to Qt views as a two-level tree, straight from nested vectors. An
 * index holds no pointer, only numbers: parent(), text() and setData() turn its internal id and
 * row back into vector positions, so an index is good only until the rows move. Each change is
 * therefore announced to the views, by a reset, an insert, dataChanged or a layout change. sort()
 * also has to carry the persistent indexes along itself.
 */
#include "vectormodel.h"

#include "sortkeyreading.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {
const QString captions[] = {u"Module"_s,     u"Gestartet"_s, u"Fortschritt"_s,
                            u"Fertig bis"_s, u"Fertig?"_s,   u"Beschreibung"_s};
}

void VectorModel::assign(std::vector<Group> groups)
{
    beginResetModel();
    m_groups = std::move(groups);
    endResetModel();
}

void VectorModel::appendGroup(const QString &caption)
{
    // Announced before the vector grows: first and last are both the position the new group will
    // get.
    beginInsertRows({}, groupCount(), groupCount());
    m_groups.push_back({caption, {}});
    endInsertRows();
}

void VectorModel::appendRow(int group, Row row)
{
    // The group has to exist already, since its number indexes the vector directly.
    std::vector<Row> &rows = m_groups[size_t(group)].rows;
    beginInsertRows(groupIndex(group), int(rows.size()), int(rows.size()));
    rows.push_back(std::move(row));
    endInsertRows();
}

void VectorModel::reserveRows(int group, size_t rows)
{
    std::vector<Row> &groupRows = m_groups[size_t(group)].rows;
    // reserve() takes a total, so the present rows are added in: 10 present and 5 more asked for
    // give room for 15.
    groupRows.reserve(groupRows.size() + rows);
}

void VectorModel::clear()
{
    beginResetModel();
    m_groups.clear();
    endResetModel();
}

// A row's internal id is its group + 1; group rows carry 0.
QModelIndex VectorModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!parent.isValid())
        return row >= 0 && row < groupCount() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    // The parent is itself a row, and rows have no children, so the tree ends here.
    if (parent.internalId() != 0)
        return {};
    const auto &rows = m_groups[size_t(parent.row())].rows;
    return row >= 0 && size_t(row) < rows.size() ? createIndex(row, column, quintptr(parent.row() + 1))
                                                 : QModelIndex();
}

QModelIndex VectorModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Undoes the + 1 of index(): id 3 belongs to group 2. The result is in column 0, the only
    // column rowCount() gives children to.
    return groupIndex(int(child.internalId() - 1));
}

int VectorModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return groupCount();
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    return int(m_groups[size_t(parent.row())].rows.size());
}

int VectorModel::columnCount(const QModelIndex &) const
{
    return 6;
}

const QString *VectorModel::text(const QModelIndex &index) const
{
    // A group has just its caption; the null for its other columns becomes an empty QVariant in
    // data().
    if (index.internalId() == 0)
        return index.column() == 0 ? &m_groups[size_t(index.row())].caption : nullptr;
    return &m_groups[size_t(index.internalId() - 1)].rows[size_t(index.row())].texts[index.column()];
}

QVariant VectorModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QString *t = text(index);
    return t ? QVariant(*t) : QVariant();
}

bool VectorModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Group captions can't be edited through the model; id 0 is also ruled out because the line
    // below subtracts 1 from it.
    if (!index.isValid() || index.internalId() == 0 || role != Qt::EditRole)
        return false;
    QString &t = m_groups[size_t(index.internalId() - 1)].rows[size_t(index.row())].texts[index.column()];
    t = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole});
    return true;
}

QVariant VectorModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 6)
        return {};
    return captions[section];
}

void VectorModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= 6)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes of rows, by group, found in one pass: the view keeps one per expanded group.
    const QModelIndexList persistent = persistentIndexList();
    // Holds positions in the persistent list, not rows. Indexes of groups stay out, as sorting
    // leaves the groups where they are.
    std::vector<std::vector<int>> persistentOfGroup(m_groups.size());
    for (int p = 0; p < persistent.size(); ++p) {
        if (persistent[p].internalId() != 0)
            persistentOfGroup[persistent[p].internalId() - 1].push_back(p);
    }
    std::vector<int> rowOrder;
    std::vector<int> where;
    QModelIndexList from, to;
    for (int g = 0; g < groupCount(); ++g) {
        std::vector<Row> &rows = m_groups[size_t(g)].rows;
        rowOrder.resize(rows.size());
        std::iota(rowOrder.begin(), rowOrder.end(), 0);
        // Only the row numbers are sorted. The rows themselves stay put meanwhile, because the
        // lambda reads their texts by old position.
        sortRowOrder(rowOrder, column, order,
                     [&rows, column](int i) -> const QString & { return rows[size_t(i)].texts[column]; });
        std::vector<Row> sorted;
        sorted.reserve(rows.size());
        where.resize(rows.size());
        // With rowOrder {2, 0, 1}, old row 2 moves to the front and where becomes {1, 2, 0}: the
        // new position of each old row.
        for (size_t k = 0; k < rowOrder.size(); ++k) {
            sorted.push_back(std::move(rows[size_t(rowOrder[k])]));
            where[size_t(rowOrder[k])] = int(k);
        }
        rows = std::move(sorted);
        for (int p : persistentOfGroup[size_t(g)]) {
            const QModelIndex &index = persistent[p];
            from.append(index);
            to.append(createIndex(where[size_t(index.row())], index.column(), index.internalId()));
        }
    }
    // Has to happen between the two layout signals; from and to are matched pair by pair.
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
