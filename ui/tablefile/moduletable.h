#pragma once

#include "groupindex.h"
#include "moduletablesink.h"

#include <QString>
#include <QStringView>

#include <vector>

// A table of module rows held in memory: all texts of all rows in one character buffer, each
// row's texts at fixed places, the groups in the order they first appear. What the reader's
// tests and fuzz target look at, and what the sample rows are made into for them.
class ModuleTable : public ModuleTableSink
{
public:
    struct Group
    {
        QString caption;
        std::vector<qsizetype> rows;
    };

    qsizetype rowCount() const { return qsizetype(m_ends.size() / ColumnCount); }
    const std::vector<Group> &groups() const { return m_groups; }
    // The text of row in data column (0 .. ColumnCount - 1), valid while the table lives.
    QStringView text(qsizetype row, int column) const
    {
        const qsizetype cell = row * ColumnCount + column;
        const qsizetype begin = cell == 0 ? 0 : m_ends[size_t(cell - 1)];
        return QStringView(m_chars).mid(begin, m_ends[size_t(cell)] - begin);
    }

    void appendRow(QStringView group, const QStringView (&texts)[ColumnCount]) override;
    void clear() override;
    // Room for the texts of a file of that many bytes ahead of the appends: room never written
    // costs no resident memory, while regrowing the buffers would copy them.
    void expectBytes(qint64 bytes) override;
    // Parts are tables of their own, their rows appended as they stand (a table that hands rows
    // over one by one instead: setTakesParts(false)).
    std::unique_ptr<ModuleTableSink> newPart() override;
    void appendPart(ModuleTableSink &part) override;
    void setTakesParts(bool takes) { m_takesParts = takes; }

private:
    QString m_chars;
    std::vector<qsizetype> m_ends;
    std::vector<Group> m_groups;
    GroupIndex m_groupIndex;
    bool m_takesParts = true;
};
