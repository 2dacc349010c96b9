// Numeric sort keys: any rows, any groups, both directions. Besides the sanitizers, the order
// is checked against numbers read plainly (plainNumber).
#include "fuzzinput.h"
#include <zarvel/list/private/sortkeys_p.h>

#include <QStringView>

#include <cstdint>
#include <optional>

using Zarvel::RowSorter;
using Zarvel::TGroupListColumn;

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
