#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/tgrouplistcolumn.h> // TGroupListColumn::TSortType

#include <QAnyStringView>
#include <QLocale>
#include <QString>
#include <Qt>

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace Zarvel {

// Reads a date the way the locale's short date format orders it: the order of day, month and
// year and the separator come from locale.dateFormat(QLocale::ShortFormat); a year of two or
// four digits. A text that format cannot read is read in the data's own form, day.month.year
// ("01.10.2008"), so that dates sort under every locale, also where the short format names the
// month (C) or parts the fields otherwise ("M/d/yy"). Under a day.month.year format both reads
// are the same. Unreadable text (other shape, impossible date) gives no key.
//
// The shape read is: day, month and year in the format's order, each a run of ASCII digits
// (day and month one or two, year two or four), parted by the format's separator (the first
// visible character between its first two fields), with spaces allowed around every part and
// one trailing separator allowed ("2008. 10. 01."). A two-digit year 00-49 is 2000-2049 and
// 50-99 is 1950-1999, fixed so that a sort does not depend on the day it runs. Years run from
// 1 to 9999, the day is checked against the month (leap years included). A format whose month
// is a name (MMM), that shows a weekday, lacks one of the three fields or parts them by spaces
// alone reads nothing of its own; the data's form still applies. Spaces here are U+0020 only.
class ZARVEL_LIST_EXPORT ShortDateReader
{
public:
    explicit ShortDateReader(const QLocale &locale = QLocale());
    // year * 10000 + month * 100 + day, or -1 when text is not a readable date.
    int read(QStringView text) const;
    int read(QLatin1String text) const;

private:
    enum Field : std::uint8_t
    {
        Day,
        Month,
        Year
    };
    struct Shape
    {
        Field fields[3] = {Day, Month, Year};
        char16_t separator = 0; // 0: reads nothing
    };
    friend class RowSorter;
    template <typename Char> int read(const Char *p, const Char *end) const;
    template <typename Char> static int read(const Char *p, const Char *end, const Shape &shape);

    Shape m_format;                             // the locale's short format
    Shape m_dataForm{{Day, Month, Year}, u'.'}; // the data's own form; unused when it is m_format
    bool m_dayMonthYearFirst = true;            // what the data's form reads needs no other read
};

// Sorts the rows of groups by their text in one column, stable in both directions: one group at a
// time, or all groups of a list in one call. Reused for every sort of one kind, so its buffers are
// allocated once.
//
// stTextNoCase: code unit by code unit with only a-z taken as A-Z; stText: code unit by code
// unit; in both a text that is the beginning of a longer one comes first, and a missing text is
// the empty text. stNumeric: a decimal integer, an optional + or - and ASCII digits, with spaces
// (U+0020) allowed around it; a magnitude beyond 2^63 - 1 counts as 2^63 - 1, so such numbers
// sort at the ends and equal to each other, never wrapped. stDate: ShortDateReader.
// A number or date that cannot be read (a missing text included) counts as smaller than every
// readable one: ascending such rows come first, descending last, in their current order.
class ZARVEL_LIST_EXPORT RowSorter
{
public:
    RowSorter(TGroupListColumn::TSortType type, Qt::SortOrder order, const QLocale &locale = QLocale());
    // texts[i]: the sort-column text of the group's i-th row in its current order, nullptr when the
    // row has no such text (counts as unreadable/empty). Returns the new order: result[k] is the
    // index into texts of the row that goes k-th. Rows that compare equal keep their order, in
    // both directions. Unreadable numbers or dates compare equal to each other and go before
    // every readable value ascending, after every one descending.
    const std::vector<int> &sort(std::span<const QString *const> texts);
    // The same for many groups at once: texts holds the rows of all groups end to end, group g
    // from begins[g] to begins[g + 1] (begins ascending, from 0 to texts.size()). Each group is
    // sorted on its own; result[k] is an index into texts within k's group.
    const std::vector<int> &sortGroups(std::span<const QString *const> texts, std::span<const int> begins);
    // The same over texts read in place; an empty view counts as a missing text.
    const std::vector<int> &sortGroups(std::span<const QAnyStringView> texts, std::span<const int> begins);

    // Numbers and dates: the key of one text, Unreadable when it reads as none. Keys kept from
    // before sort with sortValues, as texts would (stNumeric and stDate only); the values are put
    // in the new order too, in place: afterwards values[k] is the value of row result[k], so a
    // caller's keys need no copy to move them by.
    static constexpr std::int64_t Unreadable = std::numeric_limits<std::int64_t>::min();
    std::int64_t valueOf(QAnyStringView text) const;
    const std::vector<int> &sortValues(std::span<std::int64_t> values, std::span<const int> begins);
    // One group of at most FewRows rows by their values, as sortValues() sorts it but with no
    // buffer: order[k] is the row that goes k-th, ties[k] as ties() gives it.
    static constexpr std::size_t FewRows = 16;
    void sortFew(const std::int64_t *values, std::size_t n, std::uint8_t *order, std::uint8_t *ties) const;
    // After a sort: ties()[k] is 1 when the row that went k-th compares equal to the one before it
    // in its group, 0 for every group's first row.
    const std::vector<std::uint8_t> &ties() const { return m_ties; }

private:
    // A row's key read once: a number or date, or a text's code units (folded when the sort
    // ignores case).
    struct NumberKey
    {
        std::int64_t value;
        int row;
    };
    struct TextKey
    {
        std::uint64_t head;   // the first four code units, the first in the highest bits
        const char16_t *data; // big-endian code units in m_folded
        qsizetype size;
        int row;
    };
    // A number reduced to its place in one group's range of values, for sorting by digits.
    struct RankedRow
    {
        std::uint32_t rank;
        int row;
    };
    static bool textLess(const TextKey &a, const TextKey &b);
    template <typename Char> std::int64_t valueOf(const Char *p, const Char *end) const;

    void sortNumbers(std::span<const QAnyStringView> texts, std::span<const int> begins);
    void sortValueGroups(std::span<std::int64_t> values, std::span<const int> begins);
    // Rows firstRow .. firstRow + n - 1 by values[0 .. n - 1], the values put in their order too;
    // false, and nothing moved, when they span too far.
    bool sortByRanks(std::int64_t *values, std::size_t n, int firstRow, int *out, std::uint8_t *ties);
    void sortTexts(std::span<const QAnyStringView> texts, std::span<const int> begins);

    TGroupListColumn::TSortType m_type;
    Qt::SortOrder m_order;
    ShortDateReader m_dates;
    std::vector<std::int64_t> m_values;  // of texts read here
    std::vector<NumberKey> m_numberKeys; // of one group
    std::vector<RankedRow> m_ranks, m_ranksSwap;
    std::vector<std::uint32_t> m_counts;
    std::vector<TextKey> m_textKeys;
    std::vector<char16_t> m_folded; // every text, folded as the sort needs, end to end
    std::vector<int> m_result;
    std::vector<std::uint8_t> m_ties;
    std::vector<QAnyStringView> m_views;
};

// The one-key lookup's folded first character of a text (case ignored); 0 for an empty text.
// Both use the same single-character upper case, so a typed letter gives its capital and
// finds texts beginning with either case of it.
ZARVEL_LIST_EXPORT char16_t lookupKey(const QString &text);
ZARVEL_LIST_EXPORT char16_t lookupKey(QChar typed);

} // namespace Zarvel
