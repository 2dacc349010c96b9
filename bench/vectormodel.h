#pragma once

#include <QAbstractItemModel>
#include <QString>

#include <vector>

// The model a Qt developer writes for this data: groups of rows of six texts in plain vectors,
// two levels, no item objects.
class VectorModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    struct Row
    {
        QString texts[6];
    };
    struct Group
    {
        QString caption;
        std::vector<Row> rows;
    };

    using QAbstractItemModel::QAbstractItemModel;

    // Replaces everything in one reset.
    void assign(std::vector<Group> groups);
    // One insert notification per group and per row.
    void appendGroup(const QString &caption);
    void appendRow(int group, Row row);
    // Room for so many more groups, or rows of one group, as a developer who knows the counts
    // asks for.
    void reserveGroups(size_t groups) { m_groups.reserve(m_groups.size() + groups); }
    void reserveRows(int group, size_t rows);
    void clear();

    QModelIndex groupIndex(int group) const { return createIndex(group, 0, quintptr(0)); }
    int groupCount() const { return int(m_groups.size()); }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Stable sort of every group's rows; name case-insensitive, progress numeric, dates by day.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The text a cell shows, for delegates that skip QVariant.
    const QString *text(const QModelIndex &index) const;

private:
    std::vector<Group> m_groups;
};
