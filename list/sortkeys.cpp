#include "sortkeys_p.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace Zarvel {

namespace {
constexpr std::int64_t unreadableNumber = RowSorter::Unreadable;

// The readers take stored Latin-1 (uchar) and UTF-16 (char16_t) alike, so neither is widened.
template <typename Char> bool isDigit(Char c)
{
    return c >= u'0' && c <= u'9';
}

template <typename Char> void skipSpaces(const Char *&p, const Char *end)
{
    while (p != end && *p == u' ')
        ++p;
}

// Only a-z: no regional rules, so a letter with a diacritic stays after Z.
char16_t foldAscii(char16_t c)
{
    return unsigned(c - u'a') < 26u ? char16_t(c - (u'a' - u'A')) : c;
}

// Optional sign and ASCII digits with spaces around; the magnitude saturates so that a long
// run of digits never overflows.
template <typename Char> bool readNumber(const Char *p, const Char *end, std::int64_t *value)
{
    // The usual short run of digits alone, read without a branch per digit.
    if (const auto n = end - p; n > 0 && n <= 4) {
        unsigned v = 0;
        bool digits = true;
        for (std::ptrdiff_t i = 0; i < 4; ++i) {
            if (i < n) {
                const unsigned digit = unsigned(p[i]) - u'0';
                digits &= digit < 10;
                v = v * 10 + digit;
            }
        }
        if (digits) {
            *value = v;
            return true;
        }
    }
    skipSpaces(p, end);
    bool negative = false;
    if (p != end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }
    if (p == end || !isDigit(*p))
        return false;
    // Eighteen digits cannot overflow; only longer numbers need the saturating steps.
    constexpr std::uint64_t limit = std::numeric_limits<std::int64_t>::max();
    std::uint64_t magnitude = 0;
    for (const Char *safe = end - p > 18 ? p + 18 : end; p != safe && isDigit(*p); ++p)
        magnitude = magnitude * 10 + unsigned(*p - u'0');
    for (; p != end && isDigit(*p); ++p) {
        const unsigned digit = *p - u'0';
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    skipSpaces(p, end);
    if (p != end)
        return false;
    *value = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    return true;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// Groups this small are sorted by insertion: no buffer to allocate, few moves.
constexpr std::ptrdiff_t SmallGroup = 24;

template <typename Key, typename Less> void insertionSort(Key *first, Key *last, Less less)
{
    if (first == last)
        return;
    for (Key *i = first + 1; i != last; ++i) {
        const Key x = *i;
        Key *j = i;
        for (; j != first && less(x, *(j - 1)); --j)
            *j = *(j - 1);
        *j = x;
    }
}

template <typename Key, typename Less> void stableSortRange(Key *first, Key *last, Less less)
{
    if (last - first <= SmallGroup)
        insertionSort(first, last, less);
    else
        std::stable_sort(first, last, less);
}

// Groups of up to 16 rows are sorted by a fixed network of compare-exchanges: branch-free, where
// insertion on keys in random order mispredicts about every other comparison. Each row's rank
// (see sortFew) is packed above its position in the group, so every word differs and
// the network's unstable exchanges still give the stable order.
constexpr std::size_t NetworkRows = RowSorter::FewRows;
constexpr int PositionBits = 4;

struct Exchange
{
    std::uint8_t low, high;
};

// The merge exchanges of an odd-even merge sort of 16 inputs, kept only where both inputs are
// below n: the inputs from n on would hold values above all others, which no exchange moves
// down, so the exchanges touching them change nothing.
struct Network
{
    std::array<Exchange, 63> exchanges{};
    std::size_t count = 0;

    constexpr explicit Network(std::size_t n) : rows(n) { sort(0, NetworkRows); }

private:
    std::size_t rows;

    constexpr void add(std::size_t low, std::size_t high)
    {
        if (high < rows)
            exchanges[count++] = {std::uint8_t(low), std::uint8_t(high)};
    }
    constexpr void merge(std::size_t first, std::size_t size, std::size_t step)
    {
        const std::size_t twice = step * 2;
        if (twice >= size) {
            add(first, first + step);
            return;
        }
        merge(first, size, twice);
        merge(first + step, size, twice);
        for (std::size_t i = first + step; i + step < first + size; i += twice)
            add(i, i + step);
    }
    constexpr void sort(std::size_t first, std::size_t size)
    {
        if (size < 2)
            return;
        sort(first, size / 2);
        sort(first + size / 2, size / 2);
        merge(first, size, 1);
    }
};

// A mask instead of min and max, which the compiler would turn into a branch.
Q_ALWAYS_INLINE void exchange(std::uint64_t *words, std::size_t low, std::size_t high)
{
    const std::uint64_t a = words[low];
    const std::uint64_t b = words[high];
    const std::uint64_t swap = (a ^ b) & (std::uint64_t(0) - std::uint64_t(b < a));
    words[low] = a ^ swap;
    words[high] = b ^ swap;
}

// The network for n rows written out, so that the words stay in registers.
template <std::size_t N> void sortWords(std::uint64_t *words)
{
    static constexpr Network network(N);
    [words]<std::size_t... I>(std::index_sequence<I...>)
    {
        (exchange(words, network.exchanges[I].low, network.exchanges[I].high), ...);
    }
    (std::make_index_sequence<network.count>{});
}

template <std::size_t... N> constexpr auto wordSorters(std::index_sequence<N...>)
{
    return std::array<void (*)(std::uint64_t *), sizeof...(N)>{&sortWords<N>...};
}
constexpr auto sortWordsOf = wordSorters(std::make_index_sequence<NetworkRows + 1>{});

// Sorts one group's keys and writes their rows, in the new order, to out, and to ties whether
// each compares equal to the one before.
template <typename Key, typename Less>
void sortGroupKeys(Key *first, Key *last, Qt::SortOrder order, Less less, int *out, std::uint8_t *ties)
{
    if (order == Qt::AscendingOrder)
        stableSortRange(first, last, less);
    else
        stableSortRange(first, last, [&less](const Key &a, const Key &b) { return less(b, a); });
    for (const Key *k = first; k != last; ++k) {
        *out++ = k->row;
        *ties++ = k != first && !less(*(k - 1), *k) && !less(*k, *(k - 1));
    }
}
} // namespace

ShortDateReader::ShortDateReader(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype size = format.size();
    bool seen[3] = {false, false, false};
    int count = 0;
    QString between; // the literal text between the first two fields
    for (qsizetype i = 0; i < size;) {
        const QChar c = format[i];
        if (c == u'\'') {
            qsizetype close = format.indexOf(u'\'', i + 1);
            if (close < 0)
                close = size;
            if (count == 1)
                between +=
                    close == i + 1 ? QStringView(u"'") : QStringView(format).sliced(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (!c.isLetter()) {
            if (count == 1)
                between += c;
            ++i;
            continue;
        }
        qsizetype run = 1;
        while (i + run < size && format[i + run] == c)
            ++run;
        i += run;
        Field field;
        if (c == u'd' && run <= 2)
            field = Day;
        else if (c == u'M' && run <= 2)
            field = Month;
        else if (c == u'y')
            field = Year;
        else
            return; // a name of a month or weekday, or a field we do not read
        if (count == 3 || seen[field])
            return;
        seen[field] = true;
        m_format.fields[count++] = field;
    }
    if (count != 3)
        return;
    for (QChar c : std::as_const(between)) {
        if (c != u' ' && c.category() != QChar::Other_Format) {
            m_format.separator = c.unicode();
            break;
        }
    }
    // The same shape would only read every text twice.
    const bool sameShape =
        m_format.separator == m_dataForm.separator &&
        std::equal(std::begin(m_format.fields), std::end(m_format.fields), std::begin(m_dataForm.fields));
    if (sameShape)
        m_dataForm.separator = 0;
    // A format parting its fields by another character reads no text of digits and full stops.
    m_dayMonthYearFirst = sameShape || (m_format.separator != u'.' && !isDigit(m_format.separator));
}

int ShortDateReader::read(QStringView text) const
{
    return read(text.utf16(), text.utf16() + text.size());
}

int ShortDateReader::read(QLatin1String text) const
{
    const auto *p = reinterpret_cast<const uchar *>(text.data());
    return read(p, p + text.size());
}

template <typename Char> int ShortDateReader::read(const Char *p, const Char *end) const
{
    // The data's own "01.10.2008" read straight: all that day.month.year reads there, when the
    // locale's format would read it the same or not at all. Checked without branches, as every
    // row of a date column comes this way; stored Latin-1 is read eight characters at a time.
    if (m_dayMonthYearFirst && end - p == 10) {
        unsigned day, month, year;
        bool digits;
        if constexpr (sizeof(Char) == 1) {
            constexpr std::uint64_t ones = 0x0101'0101'0101'0101;
            constexpr std::uint64_t dots = 0x0000'FF00'00FF'0000; // characters 2 and 5
            const std::uint64_t head = qFromLittleEndian<quint64>(p);
            const std::uint64_t tail = qFromLittleEndian<quint16>(p + 8);
            // Every byte of x is a digit: its high half 3, and its low half still below 10.
            const auto allDigits = [](std::uint64_t x, std::uint64_t each) {
                return ((x & 0xF0 * each) == 0x30 * each) &
                       (((x + 0x06 * each) & 0xF0 * each) == 0x30 * each);
            };
            const std::uint64_t fields = (head & ~dots) | (0x30 * ones & dots);
            digits =
                ((head & dots) == (0x2E * ones & dots)) & allDigits(fields, ones) & allDigits(tail, 0x0101);
            // Each byte becomes ten times its digit plus the next one's: day, month and the
            // century sit in bytes 0, 3 and 6.
            const std::uint64_t x = fields - 0x30 * ones;
            const std::uint64_t pairs = x * 10 + (x >> 8);
            const std::uint64_t years = tail - 0x3030;
            day = unsigned(pairs & 0xFF);
            month = unsigned(pairs >> 24 & 0xFF);
            year = unsigned(pairs >> 48 & 0xFF) * 100 + unsigned(years & 0xFF) * 10 + unsigned(years >> 8);
        } else {
            const auto digit = [p](int i) { return unsigned(p[i]) - u'0'; };
            const unsigned d[] = {digit(0), digit(1), digit(3), digit(4),
                                  digit(6), digit(7), digit(8), digit(9)};
            digits = (p[2] == u'.') & (p[5] == u'.') & (d[0] < 10) & (d[1] < 10) & (d[2] < 10) & (d[3] < 10) &
                     (d[4] < 10) & (d[5] < 10) & (d[6] < 10) & (d[7] < 10);
            day = d[0] * 10 + d[1];
            month = d[2] * 10 + d[3];
            year = d[4] * 1000 + d[5] * 100 + d[6] * 10 + d[7];
        }
        if (digits) {
            static constexpr unsigned char monthDays[16] = {0,  31, 28, 31, 30, 31, 30,
                                                            31, 31, 30, 31, 30, 31};
            unsigned days = monthDays[month & 15];
            if (day == 29 && month == 2) [[unlikely]] {
                // A year divisible by 100 is a leap year only when divisible by 400, that is by
                // 16 too.
                days += (year % 4 == 0) & ((year % 25 != 0) | (year % 16 == 0));
            }
            const bool valid = (year >= 1) & (month - 1 < 12) & (day - 1 < days);
            return valid ? int(year * 10000 + month * 100 + day) : -1;
        }
    }
    const int date = read(p, end, m_format);
    return date >= 0 ? date : read(p, end, m_dataForm);
}

template <typename Char> int ShortDateReader::read(const Char *p, const Char *end, const Shape &shape)
{
    if (!shape.separator)
        return -1;
    int value[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k) {
        skipSpaces(p, end);
        if (k > 0) {
            if (p == end || *p != shape.separator)
                return -1;
            ++p;
            skipSpaces(p, end);
        }
        int v = 0;
        int n = 0;
        // Five digits are already too many; stopping there keeps v small.
        for (; p != end && isDigit(*p) && n < 5; ++p, ++n)
            v = v * 10 + (*p - u'0');
        if (n == 0)
            return -1;
        value[shape.fields[k]] = v;
        digits[shape.fields[k]] = n;
    }
    skipSpaces(p, end);
    if (p != end && *p == shape.separator) {
        ++p;
        skipSpaces(p, end);
    }
    if (p != end)
        return -1;

    if (digits[Day] > 2 || digits[Month] > 2 || (digits[Year] != 2 && digits[Year] != 4))
        return -1;
    int year = value[Year];
    if (digits[Year] == 2)
        year += year < 50 ? 2000 : 1900;
    const int month = value[Month];
    const int day = value[Day];
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return -1;
    return year * 10000 + month * 100 + day;
}

RowSorter::RowSorter(TGroupListColumn::TSortType type, Qt::SortOrder order, const QLocale &locale)
    : m_type(type), m_order(order), m_dates(locale)
{}

const std::vector<int> &RowSorter::sort(std::span<const QString *const> texts)
{
    const int begins[] = {0, int(texts.size())};
    return sortGroups(texts, begins);
}

const std::vector<int> &RowSorter::sortGroups(std::span<const QString *const> texts,
                                              std::span<const int> begins)
{
    m_views.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        m_views[i] = texts[i] ? QAnyStringView(*texts[i]) : QAnyStringView();
    return sortGroups(std::span<const QAnyStringView>(m_views), begins);
}

const std::vector<int> &RowSorter::sortGroups(std::span<const QAnyStringView> texts,
                                              std::span<const int> begins)
{
    m_result.resize(texts.size());
    if (m_type == TGroupListColumn::stNumeric || m_type == TGroupListColumn::stDate)
        sortNumbers(texts, begins);
    else
        sortTexts(texts, begins);
    return m_result;
}

// Defined before its callers: the one below reaches it from a generic lambda, whose uses some
// compilers instantiate too late to emit it.
template <typename Char> std::int64_t RowSorter::valueOf(const Char *p, const Char *end) const
{
    if (m_type == TGroupListColumn::stDate) {
        const int day = m_dates.read(p, end);
        return day >= 0 ? day : unreadableNumber;
    }
    std::int64_t value;
    return readNumber(p, end, &value) ? value : unreadableNumber;
}

std::int64_t RowSorter::valueOf(QAnyStringView text) const
{
    return text.visit([this](auto view) -> std::int64_t {
        using View = decltype(view);
        if constexpr (std::is_same_v<View, QStringView>) {
            return valueOf(view.utf16(), view.utf16() + view.size());
        } else if constexpr (std::is_same_v<View, QLatin1String>) {
            const auto *p = reinterpret_cast<const uchar *>(view.data());
            return valueOf(p, p + view.size());
        } else { // the list stores no UTF-8; read it the long way all the same
            const QString utf16 = view.toString();
            return valueOf(utf16.utf16(), utf16.utf16() + utf16.size());
        }
    });
}

void RowSorter::sortNumbers(std::span<const QAnyStringView> texts, std::span<const int> begins)
{
    m_values.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        m_values[i] = valueOf(texts[i]);
    sortValueGroups(m_values, begins);
}

const std::vector<int> &RowSorter::sortValues(std::span<std::int64_t> values, std::span<const int> begins)
{
    m_result.resize(values.size());
    sortValueGroups(values, begins);
    return m_result;
}

// Groups are read straight from values and their values put in order where they are: only a
// group that cannot go by ranks is copied into (value, row) pairs, so a group of tens of
// millions of rows takes no buffer of their size beyond the ranks.
void RowSorter::sortValueGroups(std::span<std::int64_t> values, std::span<const int> begins)
{
    m_ties.resize(m_result.size());
    for (std::size_t g = 0; g + 1 < begins.size(); ++g) {
        const auto first = std::size_t(begins[g]);
        const std::size_t n = std::size_t(begins[g + 1]) - first;
        std::int64_t *groupValues = values.data() + first;
        int *out = m_result.data() + first;
        std::uint8_t *ties = m_ties.data() + first;
        if (n <= NetworkRows) {
            std::int64_t few[NetworkRows];
            std::copy_n(groupValues, n, few);
            std::uint8_t order[NetworkRows];
            sortFew(few, n, order, ties);
            for (std::size_t k = 0; k < n; ++k) {
                out[k] = int(first + order[k]);
                groupValues[k] = few[order[k]];
            }
            continue;
        }
        if (n > std::size_t(SmallGroup) && sortByRanks(groupValues, n, int(first), out, ties))
            continue;
        m_numberKeys.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            m_numberKeys[i] = {groupValues[i], int(first + i)};
        sortGroupKeys(
            m_numberKeys.data(), m_numberKeys.data() + n, m_order,
            [](const NumberKey &a, const NumberKey &b) { return a.value < b.value; }, out, ties);
        for (std::size_t k = 0; k < n; ++k)
            groupValues[k] = m_numberKeys[k].value;
    }
}

// A small group's ranks as sortByRanks() gives them, each packed above the row's position, put
// in order by the network for its size; values too far apart to pack go by insertion.
void RowSorter::sortFew(const std::int64_t *values, std::size_t n, std::uint8_t *order,
                        std::uint8_t *ties) const
{
    if (n < 2) {
        if (n == 1)
            order[0] = ties[0] = 0;
        return;
    }
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    std::int64_t high = unreadableNumber;
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t v = values[i];
        // The unreadable value is the smallest of all, so it only counts towards low when alone.
        low = v != unreadableNumber && v < low ? v : low;
        high = std::max(high, v);
    }
    if (high == unreadableNumber)
        low = high;
    const std::uint64_t span = std::uint64_t(high) - std::uint64_t(low);
    constexpr std::uint64_t maxRank = (std::uint64_t(1) << (64 - PositionBits)) - 1;
    if (span >= maxRank) { // too wide to pack: by insertion, on the values themselves
        for (std::size_t i = 0; i < n; ++i)
            order[i] = std::uint8_t(i);
        const auto less = [values](std::uint8_t a, std::uint8_t b) { return values[a] < values[b]; };
        if (m_order == Qt::AscendingOrder)
            insertionSort(order, order + n, less);
        else
            insertionSort(order, order + n, [&less](std::uint8_t a, std::uint8_t b) { return less(b, a); });
        for (std::size_t k = 0; k < n; ++k)
            ties[k] = k > 0 && values[order[k]] == values[order[k - 1]];
        return;
    }
    const std::uint64_t top = span + 1;
    const bool descending = m_order == Qt::DescendingOrder;
    std::uint64_t packed[NetworkRows];
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t v = values[i];
        std::uint64_t rank = v == unreadableNumber ? 0 : std::uint64_t(v) - std::uint64_t(low) + 1;
        if (descending)
            rank = top - rank;
        packed[i] = rank << PositionBits | i;
    }
    sortWordsOf[n](packed);
    constexpr std::uint64_t positionMask = (1u << PositionBits) - 1;
    for (std::size_t k = 0; k < n; ++k) {
        order[k] = std::uint8_t(packed[k] & positionMask);
        ties[k] = k > 0 && (packed[k] >> PositionBits) == (packed[k - 1] >> PositionBits);
    }
}

// Values of one group that span less than 2^32 become ranks in that span, which a stable sort
// by digits (a byte or eleven bits per pass, low to high) orders in a few linear passes; the
// ranks of a descending sort are mirrored, so equal values keep their order either way.
bool RowSorter::sortByRanks(std::int64_t *values, std::size_t n, int firstRow, int *out, std::uint8_t *ties)
{
    std::int64_t low = std::numeric_limits<std::int64_t>::max();
    std::int64_t high = unreadableNumber;
    for (std::size_t i = 0; i < n; ++i) {
        if (values[i] != unreadableNumber) {
            low = std::min(low, values[i]);
            high = std::max(high, values[i]);
        }
    }
    if (high == unreadableNumber) { // nothing readable: every row compares equal
        for (std::size_t i = 0; i < n; ++i) {
            out[i] = firstRow + int(i);
            ties[i] = i > 0;
        }
        return true;
    }
    const std::uint64_t span = std::uint64_t(high) - std::uint64_t(low);
    if (span >= std::numeric_limits<std::uint32_t>::max())
        return false;
    // Ascending: unreadable 0, readable 1 .. top; descending: top - that.
    const auto top = std::uint32_t(span) + 1;
    const bool descending = m_order == Qt::DescendingOrder;
    m_ranks.resize(n);
    m_ranksSwap.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t v = values[i];
        std::uint32_t rank =
            v == unreadableNumber ? 0 : std::uint32_t(std::uint64_t(v) - std::uint64_t(low)) + 1;
        if (descending)
            rank = top - rank;
        m_ranks[i] = {rank, firstRow + int(i)};
    }
    const int digitBits = n < 4096 ? 8 : 11;
    const std::uint32_t mask = (1u << digitBits) - 1;
    const int bits = std::bit_width(top);
    RankedRow *from = m_ranks.data();
    RankedRow *to = m_ranksSwap.data();
    for (int shift = 0; shift < bits; shift += digitBits) {
        m_counts.assign(std::size_t(mask) + 2, 0);
        for (std::size_t i = 0; i < n; ++i)
            ++m_counts[((from[i].rank >> shift) & mask) + 1];
        for (std::size_t d = 1; d < m_counts.size(); ++d)
            m_counts[d] += m_counts[d - 1];
        for (std::size_t i = 0; i < n; ++i)
            to[m_counts[(from[i].rank >> shift) & mask]++] = from[i];
        std::swap(from, to);
    }
    // A rank gives its value back: the values in their new order need no copy to move them by.
    for (std::size_t i = 0; i < n; ++i) {
        out[i] = from[i].row;
        ties[i] = i > 0 && from[i].rank == from[i - 1].rank;
        const std::uint32_t rank = descending ? top - from[i].rank : from[i].rank;
        values[i] = rank == 0 ? unreadableNumber : std::int64_t(std::uint64_t(low) + rank - 1);
    }
    return true;
}

// A head decides when it differs: texts shorter than four units are padded with 0, which sorts
// before every unit, so a text that begins a longer one still comes first.
bool RowSorter::textLess(const TextKey &a, const TextKey &b)
{
    if (a.head != b.head)
        return a.head < b.head;
    const qsizetype n = std::min(a.size, b.size);
    if (n > 0) {
        if (const int byBytes = std::memcmp(a.data, b.data, std::size_t(n) * sizeof(char16_t)))
            return byBytes < 0;
    }
    return a.size < b.size;
}

void RowSorter::sortTexts(std::span<const QAnyStringView> texts, std::span<const int> begins)
{
    // Every text is copied once, folded when case is ignored, into one buffer: the comparisons
    // then read neighbouring memory instead of a million scattered strings. The code units are
    // stored big-endian so that memcmp, the fastest compare at hand, gives code-unit order; the
    // first four units also sit in the key itself, which settles most comparisons alone.
    const bool fold = m_type == TGroupListColumn::stTextNoCase;
    qsizetype total = 0;
    for (const QAnyStringView &text : texts)
        total += text.visit([](auto view) -> qsizetype {
            if constexpr (std::is_same_v<decltype(view), QStringView> ||
                          std::is_same_v<decltype(view), QLatin1String>)
                return view.size();
            else
                return view.toString().size();
        });
    m_folded.resize(total); // sized once, so the keys' pointers into it stay valid
    m_textKeys.resize(texts.size());
    char16_t *out = m_folded.data();
    const auto copy = [fold](const auto *from, qsizetype size, char16_t *to) {
        std::uint64_t head = 0;
        for (qsizetype k = 0; k < size; ++k) {
            const auto unit = char16_t(from[k]);
            const char16_t c = fold ? foldAscii(unit) : unit;
            if (k < 4)
                head |= std::uint64_t(c) << (48 - 16 * k);
            to[k] = qToBigEndian(c);
        }
        return head;
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::uint64_t head;
        qsizetype size;
        texts[i].visit([&](auto view) {
            using View = decltype(view);
            if constexpr (std::is_same_v<View, QLatin1String>) {
                size = view.size();
                head = copy(reinterpret_cast<const unsigned char *>(view.data()), size, out);
            } else if constexpr (std::is_same_v<View, QStringView>) {
                size = view.size();
                head = copy(view.utf16(), size, out);
            } else {
                const QString utf16 = view.toString();
                size = utf16.size();
                head = copy(utf16.utf16(), size, out);
            }
        });
        m_textKeys[i] = {head, out, size, int(i)};
        out += size;
    }
    m_ties.resize(m_result.size());
    for (std::size_t g = 0; g + 1 < begins.size(); ++g)
        sortGroupKeys(m_textKeys.data() + begins[g], m_textKeys.data() + begins[g + 1], m_order, textLess,
                      m_result.data() + begins[g], m_ties.data() + begins[g]);
}

char16_t lookupKey(const QString &text)
{
    if (text.isEmpty())
        return 0;
    // ASCII folds without the full case tables, with the same result.
    const char16_t c = text.front().unicode();
    return c < 0x80 ? foldAscii(c) : lookupKey(text.front());
}

char16_t lookupKey(QChar typed)
{
    return typed.toUpper().unicode();
}

} // namespace Zarvel
