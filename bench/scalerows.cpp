/*
 * Turns a row index into the six texts of a record, and reads the index back out of a name. make()
 * chains mix() to get four sets of bits from the index, lets shifted parts of them choose words
 * and numbers, and builds each text in one TextBuffer that is cleared between texts. The texts
 * depend on nothing but the index, so rows can be made in any order and repeated.
 */
#include "scalerows.h"

#include "textparts.h"

#include <algorithm>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {
using namespace textparts;

// The row's random bits: a fixed mix of its index, so any row can be made on its own.
quint64 mix(quint64 x)
{
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

template <class Array> const QString &pick(const Array &array, quint64 bits)
{
    return array[bits % std::size(array)];
}

// One text built in place, then written into its string.
class TextBuffer
{
public:
    void clear() { m_size = 0; }
    void add(QStringView part)
    {
        std::copy(part.utf16(), part.utf16() + part.size(), m_chars + m_size);
        m_size += part.size();
    }
    void add(char16_t c) { m_chars[m_size++] = c; }
    void addNumber(quint64 value)
    {
        // The largest quint64 has 20 decimal digits, so the array holds any value.
        char16_t digits[20];
        int n = 0;
        do {
            digits[n++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value);
        // The digits were collected lowest first: 507 is stored as 7, 0, 5 and added from the end.
        while (n)
            add(digits[--n]);
    }
    void addTwoDigits(int value)
    {
        add(char16_t(u'0' + value / 10));
        add(char16_t(u'0' + value % 10));
    }
    // Reuses the string's own buffer when nobody else holds it and it is long enough, so the
    // making of rows allocates only for strings a peer took.
    void writeTo(QString &text) const
    {
        // The capacity test keeps the resize from allocating.
        if (text.isDetached() && text.capacity() >= m_size) {
            text.resize(m_size);
            std::copy(m_chars, m_chars + m_size, reinterpret_cast<char16_t *>(text.data()));
        } else {
            text = QString(reinterpret_cast<const QChar *>(m_chars), m_size);
        }
    }

private:
    char16_t m_chars[160];
    qsizetype m_size = 0;
};

void writeDate(TextBuffer &buffer, quint64 bits, QString &text)
{
    buffer.clear();
    // Days stop at 28, so the date exists in every month.
    buffer.addTwoDigits(int(bits % 28) + 1);
    buffer.add(u'.');
    buffer.addTwoDigits(int((bits >> 8) % 12) + 1);
    buffer.add(u'.');
    buffer.addNumber(2000 + (bits >> 16) % 25);
    buffer.writeTo(text);
}
} // namespace

void ScaleRows::make(qint64 row, ModuleRecord &record)
{
    const quint64 a = mix(quint64(row)), b = mix(a), c = mix(b), d = mix(c);
    TextBuffer buffer;
    buffer.add(pick(firstParts, a));
    buffer.add(pick(lastParts, a >> 8));
    buffer.add(u' ');
    buffer.addNumber(quint64(row));
    buffer.writeTo(record.texts[0]);
    writeDate(buffer, a >> 16, record.texts[1]);
    buffer.clear();
    buffer.addNumber(d % 101);
    buffer.writeTo(record.texts[2]);
    writeDate(buffer, b, record.texts[3]);
    buffer.clear();
    buffer.addNumber((d >> 8) % 2);
    buffer.writeTo(record.texts[4]);
    buffer.clear();
    buffer.add(pick(words, c));
    // Two to four words follow the first, each chosen from bits 6 places further up: shifts 8, 14,
    // 20, 26.
    for (int w = 0, n = 2 + int((c >> 4) % 3); w < n; ++w) {
        buffer.add(u' ');
        buffer.add(pick(words, c >> (8 + 6 * w)));
    }
    if (hasForeignWord(unsigned(d >> 16))) {
        buffer.add(u' ');
        buffer.add(pick(foreignWords, d >> 24));
    }
    buffer.writeTo(record.texts[5]);
}

qint64 ScaleRows::indexOfName(QStringView name)
{
    const qsizetype space = name.lastIndexOf(u' ');
    bool ok = false;
    const qint64 index = name.sliced(space + 1).toLongLong(&ok);
    // "Ab 42" gives 42; "42" parses too, but has no space and gives -1.
    return space >= 0 && ok ? index : -1;
}
