#pragma once

#include <QString>

#include <vector>

// One module row as a program reads it from its source: six texts of its own.
struct ModuleRecord
{
    QString texts[6]; // name, started, progress, finish, done flag, description
};

// The rows every peer is filled with: generated once per row count with a fixed seed, so all peers
// and all runs see the same texts. Names, dates, progress values and descriptions vary per row.
class BenchData
{
public:
    static const BenchData &ofSize(int rows);

    int rowCount() const { return int(m_records.size()); }
    const ModuleRecord &record(int row) const { return m_records[size_t(row)]; }
    const std::vector<ModuleRecord> &records() const { return m_records; }

    // Rows split evenly into groups: group g holds the rows from groupBegin(g) to groupBegin(g + 1).
    static int groupBegin(int group, int groups, int rows) { return int((long long)rows * group / groups); }
    static QString caption(int group);

private:
    explicit BenchData(int rows);
    std::vector<ModuleRecord> m_records;
};

// A copy with a buffer of its own, for measures of memory that must not share texts.
inline QString ownCopy(const QString &text)
{
    return QString(text.constData(), text.size());
}

// The generated text itself (shared) or, with own, a copy of it in a buffer of its own.
inline QString textFor(const QString &text, bool own)
{
    return own ? ownCopy(text) : text;
}
