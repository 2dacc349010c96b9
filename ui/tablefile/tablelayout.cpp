/*
 * Finds where the records and fields of a table file lie, as byte offsets into it. scan() goes
 * once over the text and notes the header, the rows and the header's line ending; fields() then
 * splits one record and fieldText() decodes one field. The bytes are not kept, so both need the
 * same ones scan() was given. All three must agree on quotes: one opens only at a field's start, a
 * doubled one is text, and after the closing one the field runs on unquoted.
 */
#include "tablelayout.h"

#include "tabletextcodec.h"

using namespace Qt::StringLiterals;

namespace {

bool isLineEnd(char32_t unit)
{
    return unit == '\r' || unit == '\n';
}

bool isDelimiter(char32_t unit)
{
    return unit == ';' || unit == ',' || unit == '\t';
}

} // namespace

// The old layout is dropped first, so after a false result the header and rows may be only partly
// filled.
bool TableLayout::scan(QByteArrayView bytes, const TableFormat &format)
{
    *this = TableLayout();
    m_format = format;
    const TableFormat::Encoding encoding = format.encoding;
    const qsizetype unit = TableTextCodec::unitBytes(encoding);
    const auto at = [&](qsizetype i) { return TableTextCodec::unitAt(bytes, i, encoding); };
    // A size that is no whole number of units is refused: with units of 2 bytes, 101 bytes fail.
    qsizetype end = bytes.size() - bytes.size() % unit;
    if (end != bytes.size())
        return false;
    // A single 0x1A as the last unit is an end-of-file mark and stays out of the text.
    if (end >= unit && at(end - unit) == 0x1A)
        end -= unit;
    m_textEnd = end;
    qsizetype p = format.byteOrderMark ? TableTextCodec::byteOrderMark(encoding).size() : 0;
    if (p > end)
        return false;

    // "sep=X" alone on the first line.
    const auto unitsLeft = [&](qsizetype from) { return (end - from) / unit; };
    if (unitsLeft(p) >= 5) {
        bool sep = true;
        // Setting bit 0x20 turns a capital into its small letter ('S' 0x53 becomes 0x73), so
        // "SEP=" matches too.
        for (int i = 0; i < 3; ++i)
            sep = sep && (at(p + i * unit) | 0x20) == char32_t("sep"[i]);
        sep = sep && at(p + 3 * unit) == '=' && isDelimiter(at(p + 4 * unit));
        // The count is tested first, since with exactly 5 units left there is no sixth to read.
        // The delimiter named here is only skipped over; the one in format is used.
        sep = sep && (unitsLeft(p) == 5 || isLineEnd(at(p + 5 * unit)));
        if (sep) {
            p += 5 * unit;
            if (p < end && at(p) == '\r')
                p += unit;
            if (p < end && at(p) == '\n')
                p += unit;
        }
    }

    // Through quint8, so that a char above 0x7F does not become a huge value where char is signed.
    const char32_t delimiter = char32_t(quint8(format.delimiter));
    bool headerDone = false;
    while (p < end) {
        const char32_t first = at(p);
        if (isLineEnd(first)) { // an empty line is no record
            p += unit;
            continue;
        }
        Record record{p, end};
        enum
        {
            FieldStart,
            Unquoted,
            Quoted,
            QuoteInQuoted
        } state = FieldStart;
        qsizetype lineEnd = -1;
        // The loop's own step still runs after a line end is found, so p then stands one unit past
        // it.
        for (; p < end && lineEnd < 0; p += unit) {
            const char32_t c = at(p);
            switch (state) {
            case FieldStart:
                if (c == '"') {
                    state = Quoted;
                    break;
                }
                state = Unquoted;
                [[fallthrough]];
            case Unquoted:
                if (c == delimiter)
                    state = FieldStart;
                else if (isLineEnd(c))
                    lineEnd = p;
                break;
            case Quoted:
                if (c == '"')
                    state = QuoteInQuoted;
                break;
            // In "a""b";c the quote after a leads here and its twin leads back to Quoted. The
            // quote after b leads here again, but the ';' closes the field; p steps back so that
            // Unquoted sees the ';' as a delimiter.
            case QuoteInQuoted:
                // A doubled quote stays in the text; anything else after a quote closes it.
                state = c == '"' ? Quoted : Unquoted;
                if (c != '"')
                    p -= unit;
                break;
            }
        }
        // Text that ends right after a quote is in QuoteInQuoted instead, which counts as closed.
        if (state == Quoted)
            return false; // a quote never closed
        if (lineEnd >= 0) {
            record.end = lineEnd;
            // "\r\n" is one line ending; a '\r' or '\n' alone is one too.
            if (at(lineEnd) == '\r' && p < end && at(p) == '\n')
                p += unit;
        }
        if (!headerDone) {
            m_header = record;
            headerDone = true;
            // A header that ends with the text shows no line ending, so "\r\n" is assumed.
            m_lineEnd = lineEnd < 0 ? u"\r\n"_s
                                    : TableTextCodec::decode(bytes.sliced(lineEnd, p - lineEnd), encoding);
        } else {
            m_rows.push_back(record);
        }
    }
    return headerDone;
}

std::vector<TableLayout::Field> TableLayout::fields(QByteArrayView bytes, const Record &record) const
{
    const TableFormat::Encoding encoding = m_format.encoding;
    const qsizetype unit = TableTextCodec::unitBytes(encoding);
    const char32_t delimiter = char32_t(quint8(m_format.delimiter));
    std::vector<Field> fields;
    Field field{record.begin, record.begin, false};
    // Cleared by a field's first unit, so the quote in a"b is plain text and does not hide a
    // delimiter after it.
    bool fieldStart = true;
    bool inQuotes = false;
    for (qsizetype p = record.begin; p < record.end; p += unit) {
        const char32_t c = TableTextCodec::unitAt(bytes, p, encoding);
        if (fieldStart && c == '"') {
            field.quoted = inQuotes = true;
        } else if (inQuotes && c == '"') {
            // A doubled quote stays inside; any other byte after a quote closes it.
            if (p + unit < record.end && TableTextCodec::unitAt(bytes, p + unit, encoding) == '"')
                p += unit;
            else
                inQuotes = false;
        } else if (!inQuotes && c == delimiter) {
            field.end = p;
            fields.push_back(field);
            field = Field{p + unit, p + unit, false};
            fieldStart = true;
            continue;
        }
        fieldStart = false;
    }
    // The last field has no delimiter after it and is added here, so "a;" gives two fields, the
    // second empty, and a record always gives at least one.
    field.end = record.end;
    fields.push_back(field);
    return fields;
}

QString TableLayout::fieldText(QByteArrayView bytes, const Field &field) const
{
    const TableFormat::Encoding encoding = m_format.encoding;
    const QString raw = TableTextCodec::decode(bytes.sliced(field.begin, field.end - field.begin), encoding);
    if (!field.quoted)
        return raw;
    QString text;
    text.reserve(raw.size());
    bool inQuotes = true;
    // Starts at 1, past the opening quote. Text after the closing quote is kept: "a""b"c becomes
    // a"bc.
    for (qsizetype i = 1; i < raw.size(); ++i) {
        const QChar ch = raw.at(i);
        if (inQuotes && ch == u'"') {
            if (i + 1 < raw.size() && raw.at(i + 1) == u'"')
                text.append(u'"'), ++i;
            else
                inQuotes = false;
            continue;
        }
        text.append(ch);
    }
    return text;
}
