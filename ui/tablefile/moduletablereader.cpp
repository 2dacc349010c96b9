#include "moduletablereader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// Windows-1252's characters for 0x80..0x9F; zero for the five it leaves undefined.
constexpr char16_t windows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

bool undefinedInWindows1252(quint8 byte)
{
    return byte >= 0x80 && byte <= 0x9F && windows1252High[byte - 0x80] == 0;
}

bool isControl(quint8 byte)
{
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool isUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const quint8 *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // ASCII, which most texts are, eight bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const quint8 b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int more = 0;
        char32_t c = 0, min = 0;
        if ((b & 0xE0) == 0xC0) {
            more = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            more = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            more = 3, c = b & 0x07, min = 0x10000;
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        for (int i = 1; i <= more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (p[i] & 0x3F);
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        p += more + 1;
    }
    return true;
}

QChar *appendWindows1252(QChar *out, QByteArrayView bytes)
{
    for (const char ch : bytes) {
        const auto b = quint8(ch);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? windows1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

QString hex(quint8 byte)
{
    return u"0x"_s + QString::number(byte, 16).rightJustified(2, u'0').toUpper();
}

} // namespace

const QStringList &ModuleTableReader::captions()
{
    static const QStringList names{u"Module"_s,  u"Gestartet"_s,    u"Fortschritt"_s, u"Fertig bis"_s,
                                   u"Fertig?"_s, u"Beschreibung"_s, u"Produkt"_s};
    return names;
}

QString ModuleTableReader::Error::message() const
{
    QString where = u"„%1“"_s.arg(file);
    if (line > 0)
        where += u", Zeile %1"_s.arg(line);
    if (column > 0) {
        where += u", Spalte %1"_s.arg(column);
        if (!caption.isEmpty())
            where += u" („%1“)"_s.arg(caption);
    }
    return where + u": "_s + what;
}

ModuleTableReader::Status ModuleTableReader::read(const QString &path, ModuleTableSink &sink,
                                                  const Progress &progress)
{
    begin(sink, path);
    const QFileInfo info(path);
    if (!info.exists()) {
        fail(0, 0, u"Die Datei gibt es nicht"_s);
        return Status::Failed;
    }
    if (!info.isFile()) {
        fail(0, 0, u"Das ist keine Datei, die gelesen werden kann (ein Ordner oder ein Gerät)"_s);
        return Status::Failed;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(0, 0, u"Die Datei kann nicht gelesen werden (%1)"_s.arg(file.errorString()));
        return Status::Failed;
    }
    const qint64 total = file.size();
    sink.expectBytes(total);
    QByteArray chunk(m_chunkBytes, Qt::Uninitialized);
    for (;;) { // one pass, or a second one as Windows-1252
        qint64 done = 0;
        bool again = false;
        for (;;) {
            const qint64 got = file.read(chunk.data(), chunk.size());
            if (got < 0) {
                fail(m_line, 0,
                     u"Die Datei kann nicht zu Ende gelesen werden (%1)"_s.arg(file.errorString()));
                return Status::Failed;
            }
            if (got == 0)
                break;
            done += got;
            if (!feed(QByteArrayView(chunk.constData(), got))) {
                if (!startsOver())
                    return Status::Failed;
                again = true;
                break;
            }
            if (progress && !progress(done, total)) {
                sink.clear();
                return Status::Cancelled;
            }
        }
        if (!again && done < total) {
            fail(m_line, 0, u"Die Datei ist beim Lesen kürzer geworden"_s);
            return Status::Failed;
        }
        if (!again && finish())
            return Status::Done;
        if (!again && !startsOver())
            return Status::Failed;
        if (!file.seek(0)) {
            fail(0, 0, u"Die Datei kann nicht noch einmal gelesen werden (%1)"_s.arg(file.errorString()));
            return Status::Failed;
        }
    }
}

ModuleTableReader::Status ModuleTableReader::readBytes(QByteArrayView bytes, ModuleTableSink &sink,
                                                       const QString &name)
{
    begin(sink, name);
    for (;;) {
        if (feed(bytes) && finish())
            return Status::Done;
        if (!startsOver())
            return Status::Failed;
    }
}

void ModuleTableReader::setChunkBytes(qsizetype bytes)
{
    m_chunkBytes = std::max<qsizetype>(bytes, 1);
}

void ModuleTableReader::begin(ModuleTableSink &sink, const QString &name, bool utf8)
{
    const qsizetype chunkBytes = m_chunkBytes;
    *this = ModuleTableReader();
    m_chunkBytes = chunkBytes;
    m_sink = &sink;
    m_sink->clear();
    m_error.file = name;
    m_utf8 = utf8;
}

bool ModuleTableReader::startsOver()
{
    if (!m_startOver)
        return false;
    begin(*m_sink, m_error.file, false);
    return true;
}

bool ModuleTableReader::fail(qint64 line, int column, const QString &what)
{
    m_error.line = line;
    m_error.column = column;
    m_error.caption = column > 0 && column <= m_headerNames.size() ? m_headerNames.at(column - 1) : QString();
    m_error.what = what;
    if (m_sink)
        m_sink->clear();
    return false;
}

bool ModuleTableReader::feed(QByteArrayView bytes)
{
    if (m_delimiterKnown)
        return parse(bytes);
    // The delimiter is the header line's: hold the bytes until that line has ended.
    m_pending.append(bytes);
    if (m_atStart && m_pending.size() >= 3) {
        if (m_pending.startsWith("\xEF\xBB\xBF"))
            m_pending.remove(0, 3);
        m_atStart = false;
    }
    if (!m_pending.contains('\n')) {
        if (m_pending.size() > MaxLineBytes)
            return fail(1, 0, u"Die Zeile ist länger als 1 MiB"_s);
        return true;
    }
    return chooseDelimiter();
}

bool ModuleTableReader::chooseDelimiter()
{
    if (m_atStart && m_pending.startsWith("\xEF\xBB\xBF"))
        m_pending.remove(0, 3);
    m_atStart = false;
    qsizetype semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (const char ch : m_pending) {
        if (ch == '\n' && !quoted)
            break;
        if (ch == '"')
            quoted = !quoted;
        else if (!quoted)
            semicolons += ch == ';', commas += ch == ',', tabs += ch == '\t';
    }
    m_delimiter = ';';
    if (commas > semicolons && commas >= tabs)
        m_delimiter = ',';
    else if (tabs > semicolons && tabs > commas)
        m_delimiter = '\t';
    m_special.fill(0);
    for (int b = 0; b < 256; ++b)
        m_special[size_t(b)] = isControl(quint8(b)) || undefinedInWindows1252(quint8(b));
    for (const char ch : {m_delimiter, '"', '\r', '\n'})
        m_special[quint8(ch)] = 1;
    m_delimiterKnown = true;
    const QByteArray pending = std::exchange(m_pending, QByteArray());
    return parse(pending);
}

bool ModuleTableReader::finish()
{
    if (!m_delimiterKnown && !chooseDelimiter())
        return false;
    switch (m_state) {
    case State::Quoted:
        return fail(m_quoteLine, int(m_fieldEnds.size()) + 1,
                    u"Das Anführungszeichen wird bis zum Ende der Datei nicht geschlossen"_s);
    case State::FieldStart:
        if (m_fieldEnds.empty() && m_recordBytes == 0)
            break;
        [[fallthrough]];
    default:
        if (!endField() || !endRecord())
            return false;
    }
    if (!m_headerDone)
        return fail(1, 0,
                    u"Das ist keine Tabelle der Liste: die erste Zeile nennt keine ihrer Spalten (%1)"_s.arg(
                        captions().join(u", "_s)));
    return true;
}

bool ModuleTableReader::parse(QByteArrayView bytes)
{
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    while (p < end) {
        if (m_pendingCr) {
            // A CR inside quotes: kept unless it begins a CRLF, which becomes LF.
            m_pendingCr = false;
            if (*p != '\n')
                m_record.append('\r');
        }
        if (m_state == State::Unquoted || m_state == State::Quoted) {
            const char *run = p;
            while (p < end && !m_special[quint8(*p)])
                ++p;
            if (p > run) {
                m_record.append(run, p - run);
                m_recordBytes += p - run;
            }
            if (m_recordBytes > MaxLineBytes)
                return fail(m_recordLine, 0, u"Die Zeile ist länger als 1 MiB"_s);
            if (p == end)
                break;
        }
        const auto b = quint8(*p++);
        ++m_recordBytes;
        if (m_recordBytes > MaxLineBytes)
            return fail(m_recordLine, 0, u"Die Zeile ist länger als 1 MiB"_s);
        const int column = int(m_fieldEnds.size()) + 1;
        if (isControl(b))
            return fail(m_line, column, u"Das Steuerzeichen %1 ist kein Text"_s.arg(hex(b)));
        if (undefinedInWindows1252(b)) {
            if (!m_utf8)
                return fail(m_line, column, u"Das Byte %1 ist weder UTF-8 noch Windows-1252"_s.arg(hex(b)));
            if (m_undefinedLine == 0)
                m_undefinedLine = m_line, m_undefinedColumn = column, m_undefinedByte = b;
        }
        switch (m_state) {
        case State::FieldStart:
            if (b == '"') {
                m_state = State::Quoted;
                m_fieldQuoted = m_recordQuoted = true;
                m_quoteLine = m_line;
                break;
            }
            m_state = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted:
            if (b == quint8(m_delimiter)) {
                if (!endField())
                    return false;
                m_state = State::FieldStart;
            } else if (b == '\n') {
                if (!endField() || !endRecord())
                    return false;
                ++m_line;
                m_recordLine = m_line;
            } else if (b != '\r') {
                // A CR outside quotes ends a line with the LF after it; a lone one is dropped.
                m_record.append(char(b));
            }
            break;
        case State::Quoted:
            if (b == '"') {
                m_state = State::QuoteInQuoted;
            } else if (b == '\r') {
                m_pendingCr = true;
            } else {
                if (b == '\n')
                    ++m_line;
                m_record.append(char(b));
            }
            break;
        case State::QuoteInQuoted:
            if (b == '"') {
                m_record.append('"');
                m_state = State::Quoted;
                break;
            }
            // The closing quote; text after it up to the delimiter is kept as it stands.
            m_state = State::Unquoted;
            --p;
            --m_recordBytes;
            break;
        }
    }
    return true;
}

bool ModuleTableReader::endField()
{
    m_fieldEnds.push_back(m_record.size());
    m_fieldQuoted = false;
    return true;
}

bool ModuleTableReader::endRecord()
{
    bool ok = true;
    // An empty line is no record.
    if (!(m_fieldEnds.size() == 1 && m_record.isEmpty() && !m_recordQuoted))
        ok = m_headerDone ? takeRow() : takeHeader();
    // Emptied, not freed: the next line reuses the room.
    m_record.resize(0);
    m_fieldEnds.clear();
    m_recordBytes = 0;
    m_recordQuoted = false;
    m_state = State::FieldStart;
    return ok;
}

bool ModuleTableReader::takeHeader()
{
    const bool utf8 = m_utf8 && isUtf8(m_record);
    if (!utf8 && !switchToWindows1252())
        return false;
    qsizetype begin = 0;
    int known = 0;
    for (const qsizetype fieldEnd : m_fieldEnds) {
        const QByteArrayView bytes = QByteArrayView(m_record).sliced(begin, fieldEnd - begin);
        QString name(bytes.size(), Qt::Uninitialized);
        if (utf8)
            name = QString::fromUtf8(bytes);
        else
            name.truncate(appendWindows1252(name.data(), bytes) - name.data());
        name = name.trimmed();
        int target = -1;
        for (int i = 0; i < captions().size(); ++i) {
            if (name.compare(captions().at(i), Qt::CaseInsensitive) == 0) {
                target = i;
                break;
            }
        }
        // A column named twice: the first one counts.
        if (target >= 0 && std::find(m_targets.begin(), m_targets.end(), target) != m_targets.end())
            target = -1;
        known += target >= 0;
        m_targets.push_back(target);
        m_headerNames.append(name);
        begin = fieldEnd;
    }
    if (known == 0)
        return fail(1, 0,
                    u"Das ist keine Tabelle der Liste: die erste Zeile nennt keine ihrer Spalten (%1)"_s.arg(
                        captions().join(u", "_s)));
    m_headerDone = true;
    return true;
}

bool ModuleTableReader::switchToWindows1252()
{
    if (!m_utf8)
        return true;
    m_utf8 = false;
    if (m_undefinedLine > 0)
        return fail(m_undefinedLine, m_undefinedColumn,
                    u"Das Byte %1 ist weder UTF-8 noch Windows-1252"_s.arg(hex(m_undefinedByte)));
    if (!m_headerDone)
        return true;
    // The header (and perhaps rows) went as UTF-8: the whole file is read again, so that the
    // sink never has to hold the rows twice to recode them.
    m_startOver = true;
    return false;
}

bool ModuleTableReader::takeRow()
{
    if (m_fieldEnds.size() > m_targets.size())
        return fail(m_recordLine, int(m_targets.size()) + 1,
                    u"Die Zeile hat mehr Felder als die Kopfzeile (%1)"_s.arg(m_targets.size()));
    if (m_utf8 && !isUtf8(m_record) && !switchToWindows1252())
        return false;

    // Decoded into one buffer, then seen as views: no string per field.
    m_decoded.resize(m_record.size());
    QChar *out = m_decoded.data();
    constexpr int ColumnCount = ModuleTableSink::ColumnCount;
    qsizetype starts[ColumnCount + 1] = {};
    qsizetype ends[ColumnCount + 1] = {};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    qsizetype begin = 0;
    for (size_t field = 0; field < m_fieldEnds.size(); ++field) {
        const qsizetype fieldEnd = m_fieldEnds[field];
        const int target = m_targets[field];
        if (target >= 0) {
            const QByteArrayView bytes = QByteArrayView(m_record).sliced(begin, fieldEnd - begin);
            starts[target] = out - m_decoded.data();
            out = m_utf8 ? decoder.appendToBuffer(out, bytes) : appendWindows1252(out, bytes);
            ends[target] = out - m_decoded.data();
        }
        begin = fieldEnd;
    }
    const QStringView decoded(m_decoded);
    QStringView texts[ColumnCount];
    for (int i = 0; i < ColumnCount; ++i)
        texts[i] = decoded.mid(starts[i], ends[i] - starts[i]);
    m_sink->appendRow(decoded.mid(starts[ColumnCount], ends[ColumnCount] - starts[ColumnCount]), texts);
    return true;
}
