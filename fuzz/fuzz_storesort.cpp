// The list's store sorting its rows, as a list does: a sort, then the other direction (the flip of
// the rows as they stand, with their kept keys) and back, each checked against plain code-unit
// order of texts folded here (a-z only). The setting picks text with or without case, or numbers:
// then the rows are sorted by their numbers, by their places (which puts them back in the input's
// order, the numbers' keys kept beside the places'), and by their numbers again from the keys
// kept, checked against numbers read plainly.
#include "fuzzinput.h"
#include <zarvel/list/private/groupliststore_p.h>
#include <zarvel/list/tlistgroup.h>

#include <QStringView>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

using Zarvel::GroupListNodeStore;
using Zarvel::GroupListStore;
using Zarvel::TGroupListColumn;
using Zarvel::TListGroup;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzRows rows = readFuzzRows(data, size);
    const bool noCase = !(rows.settings & 1);
    // Each row holds its key (empty for a row without a text) and its place in the input.
    GroupListStore store;
    for (std::size_t g = 0; g + 1 < rows.begins.size(); ++g) {
        TListGroup *group = store.appendGroup(u"G");
        for (int r = rows.begins[g]; r < rows.begins[g + 1]; ++r) {
            const QString key = rows.texts[std::size_t(r)].value_or(QString());
            const QString place = QString::number(r);
            const QStringView texts[] = {key, place};
            store.appendRow(group, texts);
        }
    }
    std::vector<std::u16string> keys;
    for (const auto &text : rows.texts) {
        std::u16string key;
        for (QChar c : text.value_or(QString())) {
            char16_t u = c.unicode();
            if (noCase && u >= u'a' && u <= u'z')
                u = char16_t(u - u'a' + u'A');
            key.push_back(u);
        }
        keys.push_back(key);
    }
    const bool numbers = rows.settings & 2;
    const auto type = numbers  ? TGroupListColumn::stNumeric
                      : noCase ? TGroupListColumn::stTextNoCase
                               : TGroupListColumn::stText;
    std::vector<std::optional<std::int64_t>> values;
    for (const auto &text : rows.texts)
        values.push_back(plainNumber(text));
    const auto places = [&] {
        std::vector<int> order;
        for (const TListGroup *group : store.groups()) {
            for (int r = 0; r < group->rowCount(); ++r)
                order.push_back(GroupListNodeStore::text(group->rowAt(r), 1).toString().toInt());
        }
        return order;
    };
    FuzzRows sorted = rows;
    if (numbers) {
        store.sort(1, type, rows.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        checkSorted(sorted, values, places(), std::less<>());
        store.sort(2, TGroupListColumn::stNumeric, Qt::AscendingOrder);
        std::vector<int> input(rows.texts.size());
        for (std::size_t i = 0; i < input.size(); ++i)
            input[i] = int(i);
        if (places() != input) {
            fprintf(stderr, "a sort by the rows' places does not give the input's order\n");
            std::abort();
        }
    }
    for (const bool descending : {rows.descending, !rows.descending, rows.descending}) {
        store.sort(1, type, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        sorted.descending = descending;
        if (numbers)
            checkSorted(sorted, values, places(), std::less<>());
        else
            checkSorted(sorted, keys, places(), std::less<>());
        // Every row still finds its own place after the rows moved.
        for (const TListGroup *group : store.groups()) {
            for (int r = 0; r < group->rowCount(); ++r) {
                if (group->indexOfRow(group->rowAt(r)) != r) {
                    fprintf(stderr, "a row does not find its place after a sort\n");
                    std::abort();
                }
            }
        }
    }
    return 0;
}
