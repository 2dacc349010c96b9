/*
 * Turns a text into a number or comparable bytes by the type fixed at construction; a method asked
 * for another kind of type gives Unreadable or an empty key.
 */
#include "tgrouplistsortkey.h"

#include "sortkeys_p.h"

#include <QtEndian>

namespace Zarvel {

struct TGroupListSortKey::Private
{
    Private(TGroupListColumn::TSortType sortType, const QLocale &locale)
        : type(sortType), reader(sortType, Qt::AscendingOrder, locale)
    {}
    TGroupListColumn::TSortType type;
    RowSorter reader;
};

TGroupListSortKey::TGroupListSortKey(TGroupListColumn::TSortType type, const QLocale &locale)
    : d(std::make_unique<Private>(type, locale))
{}

TGroupListSortKey::~TGroupListSortKey() = default;

std::int64_t TGroupListSortKey::value(QStringView text) const
{
    if (d->type != TGroupListColumn::stNumeric && d->type != TGroupListColumn::stDate)
        return Unreadable;
    // The result of valueOf() goes out unchanged, so both markers must be equal.
    static_assert(Unreadable == RowSorter::Unreadable);
    return d->reader.valueOf(text);
}

QByteArray TGroupListSortKey::textKey(QStringView text) const
{
    if (d->type != TGroupListColumn::stText && d->type != TGroupListColumn::stTextNoCase)
        return {};
    const bool fold = d->type == TGroupListColumn::stTextNoCase;
    QByteArray key(text.size() * 2, Qt::Uninitialized);
    auto *out = reinterpret_cast<uchar *>(key.data());
    for (const QChar c : text) {
        char16_t unit = c.unicode();
        // Only a-z, as the list's own compare folds.
        if (fold && unsigned(unit - u'a') < 26u)
            unit = char16_t(unit - (u'a' - u'A'));
        // High byte first: U+00FF gives 00 FF and U+0100 gives 01 00, so bytes compare in code
        // unit order.
        qToBigEndian<quint16>(unit, out);
        out += 2;
    }
    return key;
}

char16_t TGroupListSortKey::lookupKey(QStringView text)
{
    // Unqualified, the name would find this member and call itself without end.
    return Zarvel::lookupKey(text.toString());
}

} // namespace Zarvel
