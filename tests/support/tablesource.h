#pragma once

#include "moduletable.h"
#include "moduletablesource.h"

#include <map>
#include <vector>

// The rows of a table read from a file, to write back: in file order unless rows are taken
// out or put in, every row unchanged unless given new texts or marked as touched.
class TableSource : public ModuleTableSource
{
public:
    struct Row
    {
        QString group;
        QString texts[ColumnCount];
    };

    explicit TableSource(const ModuleTable &table) : m_table(table)
    {
        m_groupOf.resize(size_t(table.rowCount()));
        for (const ModuleTable::Group &group : table.groups()) {
            for (const qsizetype row : group.rows)
                m_groupOf[size_t(row)] = &group.caption;
        }
        for (qsizetype row = 0; row < table.rowCount(); ++row)
            m_order.push_back(row);
    }

    // Every row counts as changed, its texts still those read: a writer must still keep bytes.
    void touchAll() { m_touchAll = true; }
    Row &edit(qsizetype row)
    {
        auto [it, added] = m_edits.try_emplace(row);
        if (added)
            it->second = readRow(m_order[size_t(row)]);
        return it->second;
    }
    void remove(qsizetype row)
    {
        m_order.erase(m_order.begin() + row);
        m_edits.clear();
    }
    // A new row placed before row (rowCount() for the end).
    Row &insert(qsizetype row)
    {
        m_order.insert(m_order.begin() + row, -1 - qsizetype(m_new.size()));
        m_new.push_back(Row{});
        return m_new.back();
    }

    qsizetype rowCount() const override { return qsizetype(m_order.size()); }
    qsizetype fileRow(qsizetype row) const override { return std::max<qsizetype>(m_order[size_t(row)], -1); }
    bool isChanged(qsizetype row) const override
    {
        return m_touchAll || m_order[size_t(row)] < 0 || m_edits.count(row) > 0;
    }
    void rowTexts(qsizetype row, QString &group, QString (&texts)[ColumnCount]) const override
    {
        const qsizetype source = m_order[size_t(row)];
        const auto edited = m_edits.find(row);
        const Row whole = source < 0                ? m_new[size_t(-1 - source)]
                          : edited != m_edits.end() ? edited->second
                                                    : readRow(source);
        group = whole.group;
        for (int column = 0; column < ColumnCount; ++column)
            texts[column] = whole.texts[column];
    }

private:
    Row readRow(qsizetype row) const
    {
        Row whole;
        whole.group = *m_groupOf[size_t(row)];
        for (int column = 0; column < ColumnCount; ++column)
            whole.texts[column] = m_table.text(row, column).toString();
        return whole;
    }

    const ModuleTable &m_table;
    std::vector<const QString *> m_groupOf;
    std::vector<qsizetype> m_order; // file rows; -1 - n for the n-th new row
    std::vector<Row> m_new;
    std::map<qsizetype, Row> m_edits;
    bool m_touchAll = false;
};
