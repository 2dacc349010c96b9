// Numeric sort keys: any rows, any groups, both directions. Besides the sanitizers, the order
// is checked against numbers read plainly here.
#include "fuzzinput.h"
#include <zarvel/list/private/sortkeys_p.h>

#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

using Zarvel::RowSorter;
using Zarvel::TGroupListColumn;

namespace {
// A decimal integer with spaces (U+0020) around it; magnitudes beyond the 64-bit range count as
// its largest value. Read by counting digits instead of watching for an overflow.
std::optional<std::int64_t> plainNumber(const std::optional<QString> &text)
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
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzRows rows = readFuzzRows(data, size);
    RowSorter sorter(TGroupListColumn::stNumeric, rows.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    const std::vector<int> &order = sorter.sortGroups(textPointers(rows), rows.begins);
    std::vector<std::optional<std::int64_t>> keys;
    for (const auto &text : rows.texts)
        keys.push_back(plainNumber(text));
    // A row without a number goes before every number (std::optional's own order).
    checkSorted(rows, keys, order, std::less<>());
    return 0;
}
