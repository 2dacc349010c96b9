#pragma once

/// \file
/// TGroupListSortKey: the list's sort key of one text, for rows sorted outside the list.

#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/zarvel_list_export.h>

#include <QByteArray>
#include <QLocale>
#include <QStringView>

#include <cstdint>
#include <limits>
#include <memory>

namespace Zarvel {

/// Reads a text as the list reads it when it sorts a column of a sort type, so that rows kept
/// elsewhere (a database's, sorted by a query) come in exactly the list's order: numbers and
/// dates as values that compare as the list compares them, texts as bytes that do.
class ZARVEL_LIST_EXPORT TGroupListSortKey
{
public:
    /// The value of a text that reads as no number or date: below every readable one.
    static constexpr std::int64_t Unreadable = std::numeric_limits<std::int64_t>::min();

    /// Reads texts as a column of \a type sorts them; dates with \a locale's short format first
    /// (see TGroupListColumn::stDate).
    explicit TGroupListSortKey(TGroupListColumn::TSortType type, const QLocale &locale = QLocale());
    ~TGroupListSortKey();
    TGroupListSortKey(const TGroupListSortKey &) = delete;
    TGroupListSortKey &operator=(const TGroupListSortKey &) = delete;

    /// stNumeric and stDate: the text's value, Unreadable when it reads as none (an empty text
    /// included). Values compare as the list compares the texts. Other types: Unreadable.
    std::int64_t value(QStringView text) const;
    /// stText and stTextNoCase: the text's UTF-16 code units big-endian (a-z taken as A-Z for
    /// stTextNoCase), so that a byte-wise compare, a beginning before the longer text, orders
    /// as the list does. Other types: empty.
    QByteArray textKey(QStringView text) const;
    /// The one-key lookup's folded first character of \a text (0 for an empty text): a row is
    /// found by a typed character when this equals the typed character's capital.
    static char16_t lookupKey(QStringView text);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace Zarvel
