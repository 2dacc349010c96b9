#include "sortkeys.h"

#include <QDate>

#include <climits>

#include <algorithm>

namespace {
char16_t fold(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

// < 0, 0, > 0 as a is before, equal to or after b; only a-z folded when noCase.
int compareText(const QString &a, const QString &b, bool noCase)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a.at(i).unicode(), y = b.at(i).unicode();
        if (noCase) {
            x = fold(x);
            y = fold(y);
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// A decimal integer with an optional sign; -1 marks unreadable in the key pair below.
bool readNumber(const QString *text, long long &value)
{
    if (!text)
        return false;
    bool ok = false;
    value = text->toLongLong(&ok, 10);
    return ok;
}
} // namespace

ShortDateReader::ShortDateReader(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    int field = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'd' || c == u'M' || c == u'y') {
            qsizetype run = 1;
            while (i + run < format.size() && format.at(i + run) == c)
                ++run;
            if (c == u'M' && run > 2)
                return; // month names: nothing reads
            if (c == u'd' && run > 2)
                return;
            (c == u'd' ? m_dayAt : c == u'M' ? m_monthAt : m_yearAt) = field++;
            i += run - 1;
        } else if (m_separator.isNull() && field > 0) {
            m_separator = c;
        }
    }
    if (field != 3)
        m_dayAt = m_monthAt = m_yearAt = -1;
}

int ShortDateReader::read(QStringView text) const
{
    if (m_dayAt < 0 || m_separator.isNull())
        return -1;
    const auto parts = text.split(m_separator);
    if (parts.size() != 3)
        return -1;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok, 10);
        if (!ok || parts[i].isEmpty() || parts[i].front() == u'+' || parts[i].front() == u'-')
            return -1;
    }
    int year = values[m_yearAt];
    const qsizetype yearDigits = parts[m_yearAt].size();
    if (yearDigits == 2)
        year += year < 50 ? 2000 : 1900;
    else if (yearDigits != 4)
        return -1;
    const QDate date(year, values[m_monthAt], values[m_dayAt]);
    return date.isValid() ? year * 10000 + date.month() * 100 + date.day() : -1;
}

RowSorter::RowSorter(TGroupListColumn::TSortType type, Qt::SortOrder order, const QLocale &locale)
    : m_type(type), m_order(order), m_dates(locale)
{
}

const std::vector<int> &RowSorter::sort(std::span<const QString *const> texts)
{
    const size_t n = texts.size();
    m_result.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_result[i] = int(i);
    const bool descending = m_order == Qt::DescendingOrder;

    if (m_type == TGroupListColumn::stNumeric || m_type == TGroupListColumn::stDate) {
        // Unreadable values get the key below every readable one.
        m_numbers.resize(n);
        for (size_t i = 0; i < n; ++i) {
            long long v = 0;
            if (m_type == TGroupListColumn::stNumeric)
                m_numbers[i] = readNumber(texts[i], v) ? v : LLONG_MIN;
            else
                m_numbers[i] = texts[i] && m_dates.read(*texts[i]) >= 0 ? m_dates.read(*texts[i]) : LLONG_MIN;
        }
        std::stable_sort(m_result.begin(), m_result.end(), [&](int a, int b) {
            return descending ? m_numbers[size_t(b)] < m_numbers[size_t(a)]
                              : m_numbers[size_t(a)] < m_numbers[size_t(b)];
        });
        return m_result;
    }

    static const QString empty;
    m_texts.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_texts[i] = texts[i] ? texts[i] : &empty;
    const bool noCase = m_type == TGroupListColumn::stTextNoCase;
    std::stable_sort(m_result.begin(), m_result.end(), [&](int a, int b) {
        const int c = compareText(*m_texts[size_t(a)], *m_texts[size_t(b)], noCase);
        return descending ? c > 0 : c < 0;
    });
    return m_result;
}

char16_t lookupKey(const QString &text)
{
    return text.isEmpty() ? char16_t(0) : lookupKey(text.front());
}

char16_t lookupKey(QChar typed)
{
    return QChar(typed).toUpper().unicode();
}
