#pragma once

// Stand-in for the list's sort keys until the full version lands; same interface.
#include "tgrouplistcolumn.h" // TGroupListColumn::TSortType

#include <QLocale>
#include <QString>
#include <Qt>

#include <span>
#include <vector>

// Reads a date the way the locale's short date format orders it: the order of day, month and
// year and the separator come from locale.dateFormat(QLocale::ShortFormat); a year of two or
// four digits. Unreadable text (other shape, impossible date) gives no key.
class ShortDateReader
{
public:
    explicit ShortDateReader(const QLocale &locale = QLocale());
    // year * 10000 + month * 100 + day, or -1 when text is not a readable date.
    int read(QStringView text) const;

private:
    QChar m_separator;
    int m_dayAt = -1, m_monthAt = -1, m_yearAt = -1; // field positions 0..2
};

// Sorts the rows of one group by their text in one column, stable in both directions. Reused for
// every group of one sort, so its buffers are allocated once.
class RowSorter
{
public:
    RowSorter(TGroupListColumn::TSortType type, Qt::SortOrder order, const QLocale &locale = QLocale());
    // texts[i]: the sort-column text of the group's i-th row, nullptr when the row has none.
    // Returns the new order: result[k] is the index into texts of the row that goes k-th. Rows
    // that compare equal keep their order in both directions; unreadable numbers and dates are
    // equal to each other and come before every readable value in ascending order.
    const std::vector<int> &sort(std::span<const QString *const> texts);

private:
    TGroupListColumn::TSortType m_type;
    Qt::SortOrder m_order;
    ShortDateReader m_dates;
    std::vector<long long> m_numbers;
    std::vector<const QString *> m_texts;
    std::vector<int> m_result;
};

// The one-key lookup's folded first character of a text (case ignored); 0 for an empty text.
char16_t lookupKey(const QString &text);
char16_t lookupKey(QChar typed);
