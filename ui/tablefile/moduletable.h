#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

// A table of module rows as read from a file, packed for filling the list in one go: all texts
// of all rows in one character buffer, each row's texts at fixed places, the groups in the order
// they first appear. Built off the user-interface thread; the list reads it on its own thread.
class ModuleTable
{
public:
    // The list's data columns, in the order of a row's texts.
    static constexpr int ColumnCount = 6;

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

    // Appends a row of ColumnCount texts to the group of the given caption.
    void appendRow(QStringView group, const QStringView (&texts)[ColumnCount]);
    // Replaces every text and caption by recode(text): for a file found to be in another
    // encoding than the one its first rows were read in.
    template <class Recode> void recodeAll(Recode recode)
    {
        QString chars;
        chars.reserve(m_chars.size());
        for (size_t cell = 0; cell < m_ends.size(); ++cell) {
            const qsizetype begin = cell == 0 ? 0 : m_ends[cell - 1];
            chars.append(recode(QStringView(m_chars).mid(begin, m_ends[cell] - begin)));
            m_ends[cell] = chars.size();
        }
        m_chars = std::move(chars);
        m_groupIndex.clear();
        for (size_t i = 0; i < m_groups.size(); ++i) {
            m_groups[i].caption = recode(QStringView(m_groups[i].caption));
            m_groupIndex.insert(m_groups[i].caption, qsizetype(i));
        }
        m_lastGroupIndex = -1;
    }
    void clear();
    // Room for texts of chars characters in all, in cells cells, ahead of the appends: a file's
    // byte count bounds its characters. Room never written costs no resident memory, while
    // regrowing the buffers would copy them and hold old and new at once.
    void reserve(qsizetype chars, qsizetype cells);

private:
    QString m_chars;
    std::vector<qsizetype> m_ends;
    std::vector<Group> m_groups;
    QHash<QString, qsizetype> m_groupIndex;
    QString m_lastGroup;
    qsizetype m_lastGroupIndex = -1;
};
