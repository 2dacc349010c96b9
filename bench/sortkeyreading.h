#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

// Keys of the sortable texts, read the way the list compares them: day.month.year dates as
// year * 10000 + month * 100 + day, decimal integers as numbers, names code unit by code unit
// with a-z folded to A-Z. Unreadable numbers and dates read as -1.
inline int dateKey(QStringView text)
{
    if (text.size() != 10 || text[2] != u'.' || text[5] != u'.')
        return -1;
    bool okDay = false, okMonth = false, okYear = false;
    const int day = text.mid(0, 2).toInt(&okDay);
    const int month = text.mid(3, 2).toInt(&okMonth);
    const int year = text.mid(6, 4).toInt(&okYear);
    return okDay && okMonth && okYear ? year * 10000 + month * 100 + day : -1;
}

inline int numberKey(QStringView text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    return ok ? v : -1;
}

inline bool lessNoCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return x < y;
    }
    return a.size() < b.size();
}

// Columns of the bench's data: 0 name, 1 and 3 dates, 2 progress, 4 done flag, 5 description.
inline bool isDateColumn(int column)
{
    return column == 1 || column == 3;
}
inline bool isNumberColumn(int column)
{
    return column == 2 || column == 4;
}
inline int intKey(int column, QStringView text)
{
    return isDateColumn(column) ? dateKey(text) : numberKey(text);
}

// Stable in both directions: equal keys keep their order also when descending.
template <class Key> void stableSortKeyed(std::vector<std::pair<Key, int>> &keyed, Qt::SortOrder order)
{
    if constexpr (std::is_same_v<Key, QString>) {
        if (order == Qt::AscendingOrder)
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto &a, const auto &b) { return lessNoCase(a.first, b.first); });
        else
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto &a, const auto &b) { return lessNoCase(b.first, a.first); });
    } else {
        if (order == Qt::AscendingOrder)
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
        else
            std::stable_sort(keyed.begin(), keyed.end(),
                             [](const auto &a, const auto &b) { return b.first < a.first; });
    }
}

// Reorders rowOrder (indices into one group's rows) by the key of each row's text in column.
template <class TextOf>
void sortRowOrder(std::vector<int> &rowOrder, int column, Qt::SortOrder order, TextOf &&textOf)
{
    if (isDateColumn(column) || isNumberColumn(column)) {
        std::vector<std::pair<int, int>> keyed;
        keyed.reserve(rowOrder.size());
        for (int i : rowOrder)
            keyed.emplace_back(intKey(column, textOf(i)), i);
        stableSortKeyed(keyed, order);
        for (size_t k = 0; k < keyed.size(); ++k)
            rowOrder[k] = keyed[k].second;
    } else {
        std::vector<std::pair<QString, int>> keyed;
        keyed.reserve(rowOrder.size());
        for (int i : rowOrder)
            keyed.emplace_back(textOf(i), i);
        stableSortKeyed(keyed, order);
        for (size_t k = 0; k < keyed.size(); ++k)
            rowOrder[k] = keyed[k].second;
    }
}
