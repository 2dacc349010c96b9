// The list's store sorting its rows, as a list does: a sort, then the other direction (the flip of
// the rows as they stand, with their kept keys) and back, each checked against plain code-unit
// order of texts folded here (a-z only). The setting picks text with or without case.
#include "fuzzinput.h"
#include <zarvel/list/private/groupliststore_p.h>
#include <zarvel/list/tlistgroup.h>

#include <QStringView>

#include <cstdio>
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
    const auto type = noCase ? TGroupListColumn::stTextNoCase : TGroupListColumn::stText;
    FuzzRows sorted = rows;
    for (const bool descending : {rows.descending, !rows.descending, rows.descending}) {
        store.sort(1, type, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        std::vector<int> order;
        for (const TListGroup *group : store.groups()) {
            for (int r = 0; r < group->rowCount(); ++r)
                order.push_back(GroupListNodeStore::text(group->rowAt(r), 1).toString().toInt());
        }
        sorted.descending = descending;
        checkSorted(sorted, keys, order, std::less<>());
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
