/*
 * Turns the raw bytes of a delimited table into groups of rows, and compares such a result with a
 * ModuleTable. read() works in two stages: decode() makes UTF-16 text and notes where decoding
 * broke off, then a Parser walks that text once, character by character, handing each finished
 * record to endRecord(). The first record that is not empty is the header, and later ones are
 * sorted into groups by it. The encoding travels along with the text because the length limit
 * counts bytes of the file, not characters. Parsing stops at the first error found, and a failed
 * result holds no groups.
 */
#include "referencetablereader.h"

#include "moduletable.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

enum class Encoding
{
    Utf8,
    Windows1252,
    Utf16Le,
    Utf16Be,
    Utf32Le,
    Utf32Be
};

// The text of a file and where its decoding broke off: from bad on there is no text.
struct Decoded
{
    Encoding encoding = Encoding::Utf8;
    QString text;
    // An index into text, or -1 when all of it was decoded. The parser first reads the text before
    // this place, so an error in there is reported rather than this one.
    qsizetype bad = -1;
    // This is a byte offset, yet it serves as an index into text too, because Windows-1252 gives
    // exactly one code unit per byte. A UTF-8 mark that was cut off is not counted.
    qsizetype notUtf8 = -1; // Windows-1252: where the bytes stop being UTF-8
    bool interleaved = false;
};

// NUL bytes at every other place from the start, without a byte order mark: UTF-16 that cannot
// be read as such.
bool looksInterleaved(QByteArrayView bytes)
{
    // Looks at two pairs at most, or one when there are only two or three bytes. Each pair must
    // hold exactly one NUL, on the same side: 61 00 62 00 passes, 61 00 00 62 does not.
    const qsizetype pairs = std::min<qsizetype>(bytes.size(), 4) / 2;
    if (pairs == 0)
        return false;
    const bool nulFirst = bytes[0] == 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        if ((bytes[2 * i] == 0) != nulFirst || (bytes[2 * i + 1] == 0) == nulFirst)
            return false;
    }
    return true;
}

// The characters for bytes 0x80 to 0x9F; outside that range a byte is its own code point. The five
// undefined bytes (81, 8D, 8F, 90, 9D) stand for themselves here, which is how the parser
// recognises them later.
constexpr char16_t windows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void appendCodePoint(QString &text, char32_t c)
{
    if (c < 0x10000) {
        text += QChar(char16_t(c));
    } else {
        text += QChar(QChar::highSurrogate(c));
        text += QChar(QChar::lowSurrogate(c));
    }
}

// Strict UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF) into text; -1, or where
// the first broken sequence starts. By hand, since Qt's own decoding drops a leading U+FEFF.
qsizetype decodeUtf8(QByteArrayView bytes, QString &text)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = quint8(bytes[i]);
        int more;
        char32_t c, min;
        // The lead byte gives the number of following bytes, its own payload bits and the smallest
        // code point that needs this length. E2 82 AC starts with c = 2, grows to 0x82 and then to
        // 0x20AC, which is above the minimum of 0x800.
        if (b < 0x80) {
            more = 0, c = b, min = 0;
        } else if (b >= 0xC0 && b < 0xE0) {
            more = 1, c = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b < 0xF0) {
            more = 2, c = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b < 0xF8) {
            more = 3, c = b & 0x07, min = 0x10000;
        } else {
            return i;
        }
        // A sequence cut off by the end of the input counts as broken where it starts, and the
        // bytes after the lead are not read.
        if (i + more >= bytes.size())
            return i;
        for (int k = 1; k <= more; ++k) {
            const auto next = quint8(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return i;
            c = (c << 6) | (next & 0x3F);
        }
        // The minimum catches overlong forms: C0 80 yields 0, which is below 0x80.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return i;
        appendCodePoint(text, c);
        i += more + 1;
    }
    return -1;
}

Decoded decode(QByteArrayView bytes)
{
    Decoded out;
    // Goes through quint8 first, as a plain char may be signed and a byte such as 0xFF would
    // otherwise spread its sign over the upper bits of the shifted values.
    const auto at = [&](qsizetype i) { return quint32(quint8(bytes[i])); };
    // UTF-32 has to be tried before UTF-16, since its little-endian mark FF FE 00 00 begins with
    // the UTF-16 one. The length is given explicitly because the NULs would otherwise end the
    // literals early.
    if (bytes.startsWith(QByteArrayView("\xFF\xFE\x00\x00", 4)) ||
        bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4))) {
        const bool le = quint8(bytes[0]) == 0xFF;
        out.encoding = le ? Encoding::Utf32Le : Encoding::Utf32Be;
        qsizetype i = 4;
        for (; i + 4 <= bytes.size(); i += 4) {
            const char32_t c = le ? at(i) | at(i + 1) << 8 | at(i + 2) << 16 | at(i + 3) << 24
                                  : at(i + 3) | at(i + 2) << 8 | at(i + 1) << 16 | at(i) << 24;
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
                break;
            appendCodePoint(out.text, c);
        }
        // True after an invalid code point as well as when one to three bytes are left over at the
        // end.
        if (i != bytes.size())
            out.bad = out.text.size();
        return out;
    }
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        const bool le = quint8(bytes[0]) == 0xFF;
        out.encoding = le ? Encoding::Utf16Le : Encoding::Utf16Be;
        qsizetype i = 2;
        for (; i + 2 <= bytes.size(); i += 2)
            out.text += QChar(char16_t(le ? at(i) | at(i + 1) << 8 : at(i + 1) | at(i) << 8));
        // A lone half of a surrogate pair ends the text where it stands.
        for (qsizetype k = 0; k < out.text.size(); ++k) {
            const QChar c = out.text.at(k);
            if (c.isHighSurrogate() && k + 1 < out.text.size() && out.text.at(k + 1).isLowSurrogate()) {
                ++k;
            } else if (c.isSurrogate()) {
                out.text.truncate(k);
                out.bad = k;
                return out;
            }
        }
        // An odd last byte is half a code unit; the text before it is kept.
        if (i != bytes.size())
            out.bad = out.text.size();
        return out;
    }
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes = bytes.sliced(3);
    } else if (looksInterleaved(bytes)) {
        out.interleaved = true;
        return out;
    }
    // A single broken sequence anywhere makes the whole input Windows-1252. The text decoded so
    // far is then dropped and built again from the first byte, so the two encodings never mix.
    out.notUtf8 = decodeUtf8(bytes, out.text);
    if (out.notUtf8 < 0)
        return out;
    out.text.clear();
    out.encoding = Encoding::Windows1252;
    for (const char ch : bytes) {
        const auto b = quint8(ch);
        out.text += QChar(b >= 0x80 && b <= 0x9F ? windows1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

// What a code unit of the text took in the file.
int bytesOf(Encoding encoding, QChar c)
{
    switch (encoding) {
    case Encoding::Utf8:
        // A code point past U+FFFF takes four bytes in UTF-8 but two code units here, so each
        // surrogate counts for two. The same split is used for UTF-32 below.
        return c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    case Encoding::Windows1252:
        return 1;
    case Encoding::Utf16Le:
    case Encoding::Utf16Be:
        return 2;
    case Encoding::Utf32Le:
    case Encoding::Utf32Be:
        return c.isSurrogate() ? 2 : 4;
    }
    return 1;
}

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r';
}

bool isCandidate(QChar c)
{
    return c == u';' || c == u',' || c == u'\t';
}

// The delimiter the header line starting at begin holds most often outside quoted fields; a
// quote opens a field only at the line's start or after one of the candidates. Only the line's
// first MaxLineBytes bytes count: where a longer line ends is the parser's to tell, by the
// quoting of the delimiter chosen. lineEnd is where the count stopped.
QChar chooseDelimiter(const QString &text, Encoding encoding, qsizetype begin, qsizetype end,
                      qsizetype &lineEnd)
{
    enum class State
    {
        FieldStart,
        Unquoted,
        Quoted,
        QuoteInQuoted
    } state = State::FieldStart;
    qsizetype semicolons = 0, commas = 0, tabs = 0, bytes = 0;
    for (lineEnd = begin; lineEnd < end; ++lineEnd) {
        const QChar c = text.at(lineEnd);
        if (bytes >= ReferenceTableReader::MaxLineBytes && (state == State::Quoted || !isLineEnd(c)))
            break;
        bytes += bytesOf(encoding, c);
        // A quote inside a quoted field is only understood with the next character: another quote
        // means a literal one and the field goes on, anything else means the field was closed and
        // is then handled as unquoted.
        if (state == State::QuoteInQuoted) {
            if (c == u'"') {
                state = State::Quoted;
                continue;
            }
            state = State::Unquoted; // the closing quote
        }
        if (state == State::Quoted) {
            if (c == u'"')
                state = State::QuoteInQuoted;
            continue;
        }
        if (state == State::FieldStart && c == u'"') {
            state = State::Quoted;
            continue;
        }
        if (isLineEnd(c))
            break;
        state = isCandidate(c) ? State::FieldStart : State::Unquoted;
        semicolons += c == u';', commas += c == u',', tabs += c == u'\t';
    }
    // Ties go to the semicolon, then to the comma. A header with none of the three, having a
    // single column, gets the semicolon as well.
    if (semicolons >= commas && semicolons >= tabs)
        return u';';
    return commas >= tabs ? u',' : u'\t';
}

const QStringList &captions()
{
    // The order matters: endRecord() stores an index into this list as the target of a header
    // field, and the entry at index ColumnCount names the group instead of a column.
    static const QStringList names{u"Module"_s,  u"Gestartet"_s,    u"Fortschritt"_s, u"Fertig bis"_s,
                                   u"Fertig?"_s, u"Beschreibung"_s, u"Produkt"_s};
    return names;
}

// Good for one run() only, since the fields, header targets and group index collected on the way
// are not reset.
class Parser
{
public:
    explicit Parser(Decoded decoded) : m_decoded(std::move(decoded)) {}

    ReferenceTableReader::Result run();

private:
    using Error = ReferenceTableReader::Error;

    // Drops the groups read so far, so that no partial table goes out with an error. Returns false
    // so that endRecord() can pass it straight on.
    bool fail(Error error, qint64 line)
    {
        m_result.error = error;
        m_result.line = line;
        m_result.groups.clear();
        return false;
    }
    bool endRecord();

    Decoded m_decoded;
    ReferenceTableReader::Result m_result;
    QChar m_delimiter = u';';
    QStringList m_fields;
    QString m_field;
    bool m_recordQuoted = false;
    // The line the current record starts on. It differs from the running line number when quoted
    // fields contain line breaks, and errors about a whole record are reported with it.
    qint64 m_recordLine = 1;
    bool m_headerDone = false;
    std::vector<int> m_targets; // per header field: the column, ColumnCount for the group, or -1
    QHash<QString, size_t> m_groupOf;
};

ReferenceTableReader::Result Parser::run()
{
    const QString &text = m_decoded.text;
    const qsizetype end = m_decoded.bad >= 0 ? m_decoded.bad : text.size();
    const bool windows1252 = m_decoded.encoding == Encoding::Windows1252;
    qsizetype i = 0;
    qint64 line = 1;
    if (m_decoded.interleaved) {
        fail(Error::Encoding, 1);
        return m_result;
    }
    qsizetype delimiterKnown = end; // where the delimiter becomes known

    // The delimiter: from a first line "sep=X", else the header line's most frequent one.
    const QStringView start = QStringView(text).first(end);
    const auto letter = [&](qsizetype k, char16_t lower) {
        return start[k] == QChar(lower) || start[k] == QChar(char16_t(lower - 0x20));
    };
    // The marker must fill its line: "sep=," followed by more text is taken for an ordinary
    // header. Its case does not matter.
    if (start.size() >= 5 && letter(0, u's') && letter(1, u'e') && letter(2, u'p') && start[3] == u'=' &&
        isCandidate(start[4]) && (start.size() == 5 || isLineEnd(start[5]))) {
        m_delimiter = start[4];
        i = delimiterKnown = 5;
        if (i < end) {
            i += text.at(i) == u'\r' && i + 1 < end && text.at(i + 1) == u'\n' ? 2 : 1;
            ++line;
        }
    } else {
        // Empty lines are skipped only for the choice of the delimiter. i stays at 0, so the main
        // loop still passes over them and counts them.
        qsizetype header = 0;
        while (header < end && isLineEnd(text.at(header)))
            ++header;
        m_delimiter = chooseDelimiter(text, m_decoded.encoding, header, end, delimiterKnown);
    }

    enum class State
    {
        FieldStart,
        Unquoted,
        Quoted,
        QuoteInQuoted
    } state = State::FieldStart;
    qsizetype recordBytes = 0;
    qint64 quoteLine = 0;
    m_recordLine = line;
    // A byte Windows-1252 leaves undefined is only known to be one where the bytes stop being
    // UTF-8: one seen before that, once the delimiter is known, is refused there.
    const qsizetype notUtf8 = m_decoded.notUtf8;
    const bool undefinedWaits = windows1252 && delimiterKnown < notUtf8;
    bool undefinedSeen = false;
    for (; i < end; ++i) {
        const QChar c = text.at(i);
        if (undefinedSeen && i == notUtf8) {
            fail(Error::Undefined, line);
            return m_result;
        }
        if (state == State::QuoteInQuoted && c != u'"')
            state = State::Unquoted; // the closing quote
        // Only a line break outside quotes ends a record. After a closing quote the state is
        // already Unquoted here, so a quoted last field ends properly.
        if (state != State::Quoted && isLineEnd(c)) {
            if (c == u'\r' && i + 1 < end && text.at(i + 1) == u'\n')
                ++i;
            if (!endRecord())
                return m_result;
            ++line;
            m_recordLine = line;
            recordBytes = 0;
            state = State::FieldStart;
            continue;
        }
        // Counts quotes, delimiters and line breaks within quotes, but not the break that ends the
        // record. A record of exactly MaxLineBytes still passes.
        recordBytes += bytesOf(m_decoded.encoding, c);
        if (recordBytes > ReferenceTableReader::MaxLineBytes) {
            fail(Error::LineTooLong, m_recordLine);
            return m_result;
        }
        const char16_t u = c.unicode();
        // Applies inside quotes too. Line breaks that get this far are quoted ones, as the others
        // were handled above.
        if ((u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0x7F) {
            fail(Error::Control, line);
            return m_result;
        }
        if (windows1252 && (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D)) {
            if (undefinedWaits && i < notUtf8) {
                undefinedSeen = true;
            } else {
                fail(Error::Undefined, line);
                return m_result;
            }
        }
        switch (state) {
        case State::FieldStart:
            if (c == u'"') {
                state = State::Quoted;
                m_recordQuoted = true;
                quoteLine = line;
                break;
            }
            state = State::Unquoted;
            [[fallthrough]];
        // A quote in here is plain text: ab"c keeps its quote, and in "ab"c the rest is added to
        // the field, giving abc.
        case State::Unquoted:
            if (c == m_delimiter) {
                m_fields.append(std::exchange(m_field, QString()));
                state = State::FieldStart;
            } else {
                m_field += c;
            }
            break;
        case State::Quoted:
            if (c == u'"') {
                state = State::QuoteInQuoted;
                break;
            }
            // A line break inside quotes stays as it is and counts as a line.
            m_field += c;
            // Of a CR LF pair only the LF counts, so the pair adds one line.
            if (c == u'\n' || (c == u'\r' && !(i + 1 < end && text.at(i + 1) == u'\n')))
                ++line;
            break;
        case State::QuoteInQuoted:
            m_field += c; // a doubled quote
            state = State::Quoted;
            break;
        }
    }
    // The record that was cut off is not handed to endRecord(), as its last field may be
    // incomplete.
    if (m_decoded.bad >= 0) {
        fail(Error::Encoding, line);
        return m_result;
    }
    if (state == State::Quoted) {
        fail(Error::UnclosedQuote, quoteLine);
        return m_result;
    }
    // A last record without a line break. The fields are checked as well because after "a;" the
    // state is FieldStart again, although an empty second field is still due. After a final line
    // break both tests are false and no extra row appears.
    if ((state != State::FieldStart || !m_fields.isEmpty()) && !endRecord())
        return m_result;
    if (!m_headerDone)
        fail(Error::NoCaption, 1);
    return m_result;
}

// Closes the last field and empties the collected state before anything can return, so the next
// record starts clean. Returns false only after fail().
bool Parser::endRecord()
{
    m_fields.append(std::exchange(m_field, QString()));
    const QStringList fields = std::exchange(m_fields, QStringList());
    const bool quoted = std::exchange(m_recordQuoted, false);
    // The quotes make the difference: a line holding just "" is a record with one empty field,
    // while a bare line is skipped. A lone delimiter makes two fields and is a record too.
    if (fields.size() == 1 && fields.first().isEmpty() && !quoted)
        return true; // an empty line
    if (!m_headerDone) {
        bool known = false;
        for (const QString &field : fields) {
            const QString name = field.trimmed();
            int target = -1;
            for (int k = 0; k < captions().size(); ++k) {
                if (name.compare(captions().at(k), Qt::CaseInsensitive) == 0)
                    target = k;
            }
            if (std::find(m_targets.begin(), m_targets.end(), target) != m_targets.end())
                target = -1; // named twice: the first one counts
            // One recognised caption is enough. Unknown ones keep the target -1, so their fields
            // are read but left out of the rows.
            known = known || target >= 0;
            m_targets.push_back(target);
        }
        if (!known)
            return fail(Error::NoCaption, m_recordLine);
        m_headerDone = true;
        return true;
    }
    // Surplus fields are tolerated as long as they are empty, such as those from trailing
    // delimiters. A record that is too short leaves its missing texts empty.
    for (qsizetype k = qsizetype(m_targets.size()); k < fields.size(); ++k) {
        if (!fields.at(k).isEmpty())
            return fail(Error::TooManyFields, m_recordLine);
    }
    ReferenceTableReader::Texts texts;
    QString group;
    for (size_t k = 0; k < m_targets.size() && qsizetype(k) < fields.size(); ++k) {
        if (m_targets[k] == ReferenceTableReader::ColumnCount)
            group = fields.at(qsizetype(k));
        else if (m_targets[k] >= 0)
            texts[size_t(m_targets[k])] = fields.at(qsizetype(k));
    }
    // Groups keep the order in which they first appear, and rows with the same caption come
    // together even when others stand between them. Captions must match exactly, and rows without
    // one form a group with an empty caption. The hash holds indexes, which stay valid while the
    // vector of groups grows.
    auto found = m_groupOf.constFind(group);
    if (found == m_groupOf.constEnd()) {
        found = m_groupOf.insert(group, m_result.groups.size());
        m_result.groups.push_back({group, {}});
    }
    m_result.groups[*found].rows.push_back(std::move(texts));
    return true;
}

QString visible(QStringView text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            out += u"\\u"_s + QString::number(c.unicode(), 16).rightJustified(4, u'0');
        else
            out += c;
    }
    return out;
}

} // namespace

ReferenceTableReader::Result ReferenceTableReader::read(QByteArrayView bytes)
{
    Decoded decoded = decode(bytes);
    // One Ctrl-Z at the very end, as old programs end their files, is no text.
    const qsizetype end = decoded.bad >= 0 ? decoded.bad : decoded.text.size();
    // Needed because the parser refuses 0x1A as a control character. Only one is taken off, so a
    // second one before it is still an error, and text that broke off is left as it is.
    if (decoded.bad < 0 && end > 0 && decoded.text.at(end - 1) == QChar(0x1A))
        decoded.text.chop(1);
    return Parser(std::move(decoded)).run();
}

const char *ReferenceTableReader::errorName(Error error)
{
    switch (error) {
    case Error::None:
        return "none";
    case Error::Encoding:
        return "encoding";
    case Error::Control:
        return "control character";
    case Error::Undefined:
        return "undefined in Windows-1252";
    case Error::UnclosedQuote:
        return "unclosed quote";
    case Error::LineTooLong:
        return "line too long";
    case Error::NoCaption:
        return "no known caption";
    case Error::TooManyFields:
        return "more fields than the header";
    }
    return "?";
}

// Describes the first mismatch, or returns an empty string when captions, row counts and texts all
// agree. The error and line of the result are not looked at. Sizes are compared before the loops
// that depend on them, which keeps the indexes into the table in range. Indexes in the messages
// count from 0.
QString ReferenceTableReader::difference(const Result &result, const ModuleTable &table)
{
    if (result.groups.size() != table.groups().size())
        return u"%1 groups, the reader has %2"_s.arg(result.groups.size()).arg(table.groups().size());
    for (size_t g = 0; g < result.groups.size(); ++g) {
        const Group &want = result.groups[g];
        const ModuleTable::Group &have = table.groups()[g];
        if (want.caption != have.caption)
            return u"group %1 is \"%2\", the reader's \"%3\""_s.arg(g).arg(visible(want.caption),
                                                                           visible(have.caption));
        if (want.rows.size() != have.rows.size())
            return u"group %1 has %2 rows, the reader's %3"_s.arg(g)
                .arg(want.rows.size())
                .arg(have.rows.size());
        for (size_t r = 0; r < want.rows.size(); ++r) {
            for (int column = 0; column < ColumnCount; ++column) {
                const QString &text = want.rows[r][size_t(column)];
                const QStringView got = table.text(have.rows[r], column);
                // The two texts are filled in last and by a single arg() call, so a "%5" within
                // the first one is not mistaken for a placeholder.
                if (text != got)
                    return u"group %1, row %2, column %3 is \"%4\", the reader's \"%5\""_s.arg(g)
                        .arg(r)
                        .arg(column)
                        .arg(visible(text), visible(got));
            }
        }
    }
    return QString();
}
