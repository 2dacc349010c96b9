/*
 * Stores rows as one run of characters plus the running end of each text, while groups list row
 * numbers. Parts are merged by replaying their rows through the normal append, so groups keep
 * first-appearance order across parts. Clearing must empty all four containers together, since
 * their numbers refer to each other.
 */
#include "moduletable.h"

void ModuleTable::appendRow(QStringView group, const QStringView (&texts)[ColumnCount])
{
    bool added = false;
    const qsizetype index = m_groupIndex.find(group, &added);
    if (added)
        m_groups.push_back(Group{group.toString(), {}});
    // rowCount() derives from m_ends, so this must precede the pushes below: with 12 ends stored,
    // the new row is 2.
    m_groups[size_t(index)].rows.push_back(rowCount());
    for (const QStringView text : texts) {
        m_chars.append(text);
        m_ends.push_back(m_chars.size());
    }
}

void ModuleTable::clear()
{
    m_chars.clear();
    m_ends.clear();
    m_groups.clear();
    m_groupIndex.clear();
}

void ModuleTable::expectBytes(qint64 bytes)
{
    // Every character comes from at least one byte; a row of six texts takes some 8 bytes or
    // more (a vector reserved too small still grows).
    m_chars.reserve(qsizetype(bytes));
    m_ends.reserve(size_t(bytes / 8));
}

std::unique_ptr<ModuleTableSink> ModuleTable::newPart()
{
    return m_takesParts ? std::make_unique<ModuleTable>() : nullptr;
}

void ModuleTable::appendPart(ModuleTableSink &sink)
{
    // Unchecked cast: sink must be a ModuleTable, as newPart() makes.
    auto &part = static_cast<ModuleTable &>(sink);
    std::vector<const QString *> captions(size_t(part.rowCount()));
    // Turns group-to-rows into row-to-caption, so rows are appended in their original order, not
    // group by group.
    for (const Group &group : part.m_groups)
        for (const qsizetype row : group.rows)
            captions[size_t(row)] = &group.caption;
    for (qsizetype row = 0; row < part.rowCount(); ++row) {
        QStringView texts[ColumnCount];
        for (int column = 0; column < ColumnCount; ++column)
            texts[column] = part.text(row, column);
        appendRow(*captions[size_t(row)], texts);
    }
    part.clear();
}
