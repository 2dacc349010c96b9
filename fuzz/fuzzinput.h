#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

// Rows of a sort read from fuzz input. The first byte chooses: bit 0 descending, bit 1 the rest
// is UTF-16 (any code units, lone surrogates included) instead of UTF-8, bits 2 to 7 whatever
// the target makes of them (settings). The rest is one text per line; a line of a single form
// feed starts a new group, a line that begins with a NUL byte (UTF-16: unit) is a row without a
// text.
struct FuzzRows
{
    bool descending = false;
    std::uint8_t settings = 0; // bits 2 to 7 of the first byte, shifted down
    std::vector<std::optional<QString>> texts;
    std::vector<int> begins{0}; // group g from begins[g] to begins[g + 1]
};

inline FuzzRows readFuzzRows(const std::uint8_t *data, std::size_t size)
{
    FuzzRows rows;
    if (size == 0) {
        rows.begins.push_back(0);
        return rows;
    }
    rows.descending = data[0] & 1;
    rows.settings = data[0] >> 2;
    QString all;
    if (data[0] & 2) {
        for (std::size_t i = 1; i + 1 < size; i += 2)
            all.append(QChar(char16_t(data[i] | data[i + 1] << 8)));
    } else {
        all = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    }
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line == u"\f") {
            rows.begins.push_back(int(rows.texts.size()));
        } else if (line.startsWith(QChar(0))) {
            rows.texts.emplace_back();
        } else {
            rows.texts.emplace_back(line.toString());
        }
    }
    rows.begins.push_back(int(rows.texts.size()));
    return rows;
}

// The texts as the sorter takes them: nullptr for a row without a text.
inline std::vector<const QString *> textPointers(const FuzzRows &rows)
{
    std::vector<const QString *> pointers;
    for (const std::optional<QString> &text : rows.texts)
        pointers.push_back(text ? &*text : nullptr);
    return pointers;
}

// Checks that order is, group by group, a permutation of the group's rows ordered by key
// (ascending, or descending) with rows of equal keys in their old order. less is a strict weak
// order over Key. Aborts with a message on the first fault, so libFuzzer keeps the input.
template <class Key, class Less>
void checkSorted(const FuzzRows &rows, const std::vector<Key> &keys, const std::vector<int> &order, Less less)
{
    const auto fault = [](const char *what, int g) {
        fprintf(stderr, "sort fault in group %d: %s\n", g, what);
        std::abort();
    };
    if (order.size() != rows.texts.size())
        fault("the result has another size than the rows", -1);
    std::vector<char> seen(order.size(), 0);
    for (std::size_t g = 0; g + 1 < rows.begins.size(); ++g) {
        const int first = rows.begins[g], last = rows.begins[g + 1];
        for (int k = first; k < last; ++k) {
            const int row = order[std::size_t(k)];
            if (row < first || row >= last || seen[std::size_t(row)]++)
                fault("not a permutation of the group's rows", int(g));
            if (k == first)
                continue;
            const int before = order[std::size_t(k - 1)];
            const Key &a = keys[std::size_t(before)], &b = keys[std::size_t(row)];
            if (rows.descending ? less(a, b) : less(b, a))
                fault("rows out of order", int(g));
            if (!less(a, b) && !less(b, a) && before > row)
                fault("equal rows changed their order", int(g));
        }
    }
}

// A decimal integer with spaces (U+0020) around it; magnitudes beyond the 64-bit range count as
// its largest value. Read by counting digits instead of watching for an overflow.
inline std::optional<std::int64_t> plainNumber(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    QStringView t(*text);
    while (t.startsWith(u' '))
        t = t.sliced(1);
    while (t.endsWith(u' '))
        t.chop(1);
    bool negative = false;
    if (t.startsWith(u'+') || t.startsWith(u'-')) {
        negative = t.front() == u'-';
        t = t.sliced(1);
    }
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    while (t.size() > 1 && t.front() == u'0')
        t = t.sliced(1);
    const QStringView largest = u"9223372036854775807";
    std::int64_t magnitude = std::numeric_limits<std::int64_t>::max();
    if (t.size() < largest.size() || (t.size() == largest.size() && t.compare(largest) <= 0))
        magnitude = t.toLongLong();
    return negative ? -magnitude : magnitude;
}
