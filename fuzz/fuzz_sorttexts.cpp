// Text sort keys, with and without case, and the one-key lookup's key. The order is checked
// against plain code-unit order of texts folded here (a-z only).
#include "fuzzinput.h"
#include <zarvel/list/private/sortkeys_p.h>

#include <cstdint>
#include <string>

using Zarvel::lookupKey;
using Zarvel::RowSorter;
using Zarvel::TGroupListColumn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzRows rows = readFuzzRows(data, size);
    const bool noCase = !(rows.settings & 1);
    RowSorter sorter(noCase ? TGroupListColumn::stTextNoCase : TGroupListColumn::stText,
                     rows.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    const std::vector<int> &order = sorter.sortGroups(textPointers(rows), rows.begins);

    std::vector<std::u16string> keys;
    for (const auto &text : rows.texts) {
        std::u16string key;
        if (text) {
            for (QChar c : *text) {
                char16_t u = c.unicode();
                if (noCase && u >= u'a' && u <= u'z')
                    u = char16_t(u - u'a' + u'A');
                key.push_back(u);
            }
        }
        keys.push_back(key);
    }
    checkSorted(rows, keys, order, std::less<>());

    // The lookup key of a text is the key of its first character typed.
    for (const auto &text : rows.texts) {
        const QString t = text.value_or(QString());
        const char16_t expected = t.isEmpty() ? 0 : lookupKey(t.front());
        if (lookupKey(t) != expected) {
            fprintf(stderr, "lookup key of a text differs from its first character's\n");
            std::abort();
        }
    }
    return 0;
}
