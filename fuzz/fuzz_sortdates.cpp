// Date sort keys under sixteen locales' short date formats. Besides the sanitizers: every key
// read is a real date, the order follows the keys, and a date written in a locale's format
// (where that gives plain digits and one separator) reads back as itself.
#include "fuzzinput.h"
#include <zarvel/list/private/sortkeys_p.h>

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>

using Zarvel::RowSorter;
using Zarvel::ShortDateReader;
using Zarvel::TGroupListColumn;

using namespace Qt::StringLiterals;

namespace {
const char *const localeNames[16] = {"C",     "de_DE", "en_US", "hu_HU", "ja_JP", "fa_IR", "ar_EG", "zh_CN",
                                     "ko_KR", "bg_BG", "fr_CA", "sv_SE", "nl_NL", "he_IL", "en_GB", "lt_LT"};

[[noreturn]] void fault(const char *what, const QString &text, const QLocale &locale)
{
    fprintf(stderr, "date fault under %s: %s: '%s'\n", qPrintable(locale.name()), what, qUtf8Printable(text));
    std::abort();
}

QDate dateOf(int key)
{
    return QDate(key / 10000, key / 100 % 100, key % 100);
}

// Whether text is digits and spaces parted by one and the same separator: the shape the
// reader must read back.
bool plainShape(const QString &text)
{
    std::set<char16_t> others;
    for (QChar c : text) {
        if (!(c >= u'0' && c <= u'9') && c != u' ')
            others.insert(c.unicode());
    }
    return others.size() == 1;
}

void checkRoundTrip(const ShortDateReader &reader, const QLocale &locale, QDate date)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const bool twoDigitYear = !format.contains(u"yyyy"_s) && format.contains(u"yy"_s);
    if (twoDigitYear && (date.year() < 1950 || date.year() > 2049))
        return;
    const QString text = date.toString(format);
    if (!plainShape(text))
        return;
    const int key = reader.read(text);
    if (key < 0 || dateOf(key) != date)
        fault("a date in the locale's own format reads otherwise", text, locale);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const FuzzRows rows = readFuzzRows(data, size);
    const QLocale locale(QString::fromLatin1(localeNames[rows.settings & 15]));
    const ShortDateReader reader(locale);

    std::vector<int> keys;
    for (const auto &text : rows.texts) {
        const int key = text ? reader.read(*text) : -1;
        if (key >= 0) {
            const QDate date = dateOf(key);
            if (!date.isValid() || date.year() < 1 || date.year() > 9999)
                fault("reads an impossible date", *text, locale);
            checkRoundTrip(reader, locale, date);
        } else if (key != -1) {
            fault("gives a key below -1", *text, locale);
        }
        keys.push_back(key);
    }
    RowSorter sorter(TGroupListColumn::stDate, rows.descending ? Qt::DescendingOrder : Qt::AscendingOrder,
                     locale);
    checkSorted(rows, keys, sorter.sortGroups(textPointers(rows), rows.begins), std::less<>());

    // Any day of the years 1 to 9999, picked by the input's last bytes.
    std::uint32_t pick = 0;
    if (size > 0)
        std::memcpy(&pick, data + size - std::min<std::size_t>(size, 4), std::min<std::size_t>(size, 4));
    const qint64 first = QDate(1, 1, 1).toJulianDay(), last = QDate(9999, 12, 31).toJulianDay();
    checkRoundTrip(reader, locale,
                   QDate::fromJulianDay(first + qint64(pick % std::uint32_t(last - first + 1))));
    return 0;
}
