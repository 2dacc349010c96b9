#include "moduletablereader.h"

#include "nativefilename.h"
#include <zarvel/core/systemerror.h>
#include <zarvel/core/textexcerpt.h>

#include <QStringDecoder>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint8 CtrlZ = 0x1A;

// Windows-1252's characters for 0x80..0x9F; zero for the five it leaves undefined.
constexpr char16_t windows1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// 0x81 gives index 1, whose entry is zero, so it is undefined; 0x80 gives index 0, the euro sign.
bool undefinedInWindows1252(quint8 byte)
{
    return byte >= 0x80 && byte <= 0x9F && windows1252High[byte - 0x80] == 0;
}

bool isControl(quint8 byte)
{
    return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
}

bool isLineEnd(char ch)
{
    return ch == '\n' || ch == '\r';
}

// The delimiters a header line is counted for, in the order they win a tie.
int delimiterIndex(char ch)
{
    switch (ch) {
    case ';':
        return 0;
    case ',':
        return 1;
    case '\t':
        return 2;
    default:
        return -1;
    }
}

// The first bytes of a file without byte order mark that alternate NUL and other bytes, as
// UTF-16 does for Latin text.
bool looksLikeUtf16(QByteArrayView head)
{
    const qsizetype pairs = std::min<qsizetype>(head.size(), 4) / 2;
    if (pairs == 0)
        return false;
    const bool nulFirst = head[0] == 0;
    for (qsizetype i = 0; i < pairs; ++i) {
        if ((head[2 * i] == 0) != nulFirst || (head[2 * i + 1] == 0) == nulFirst)
            return false;
    }
    return true;
}

// Writes one character per byte, so out needs room for bytes.size() of them, and returns the
// position after the last. Outside 0x80..0x9F the byte is the code point itself: 0xE4 becomes
// U+00E4.
QChar *appendWindows1252(QChar *out, QByteArrayView bytes)
{
    for (const char ch : bytes) {
        const auto b = quint8(ch);
        *out++ = QChar(b >= 0x80 && b <= 0x9F ? windows1252High[b - 0x80] : char16_t(b));
    }
    return out;
}

// A file's path as a message quotes it: whole when short, else the beginning of its folder and
// of its name, so the name still shows after a long folder.
QString shownPath(const QString &path)
{
    const QString whole = textExcerpt(path);
    if (whole.size() == path.size())
        return whole;
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return whole;
    return textExcerpt(QStringView(path).first(slash), 40) + u'/' +
           textExcerpt(QStringView(path).sliced(slash + 1), 60);
}

// Closes the file it holds when it goes.
struct FileDescriptor
{
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    // Up to size bytes, fewer only at the end; -1 with errno on a failure.
    qint64 read(char *data, qint64 size) const
    {
        qint64 got = 0;
        while (got < size) {
            const ssize_t n = ::read(fd, data + got, size_t(size - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return -1;
            if (n == 0)
                break;
            got += n;
        }
        return got;
    }

    int fd;
};

QString hex(quint8 byte)
{
    return u"0x"_s + QString::number(byte, 16).rightJustified(2, u'0').toUpper();
}

QString tooLong()
{
    return u"Die Zeile ist länger als 1 MiB"_s;
}

QString controlByte(quint8 byte)
{
    return u"Das Steuerzeichen %1 ist kein Text"_s.arg(hex(byte));
}

QString notATable()
{
    return u"Das ist keine Tabelle der Liste: die Kopfzeile nennt keine ihrer Spalten (%1)"_s.arg(
        ModuleTableReader::captions().join(u", "_s));
}

// Every field decoded on its own, a U+FEFF at its start kept: only the file's own byte order
// mark, dropped before, is no text.
QStringDecoder utf8Decoder()
{
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
}

// A field of UTF-8 the validator passed, decoded without a decoder's cost per call: the fields
// are short and mostly ASCII, and the general decoder took most of a read's time. Whatever is
// not plainly well formed here goes to decoder, so the result is always its own.
QChar *appendUtf8(QChar *out, QByteArrayView bytes, QStringDecoder &decoder)
{
    const auto *p = reinterpret_cast<const quint8 *>(bytes.data());
    const quint8 *const end = p + bytes.size();
    QChar *const start = out;
    const auto continuation = [](quint8 b) { return (b & 0xC0) == 0x80; };
    while (p < end) {
#if defined(__SSE2__)
        while (end - p >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
            if (_mm_movemask_epi8(block))
                break;
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi8(block, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 8), _mm_unpackhi_epi8(block, zero));
            p += 16;
            out += 16;
        }
        if (p == end)
            break;
#endif
        const quint8 b = *p;
        if (b < 0x80) {
            *out++ = QChar(char16_t(b));
            ++p;
        } else if (b >= 0xC2 && b <= 0xDF && end - p >= 2 && continuation(p[1])) {
            *out++ = QChar(char16_t((b & 0x1F) << 6 | (p[1] & 0x3F)));
            p += 2;
        } else if (b >= 0xE0 && b <= 0xEF && end - p >= 3 && continuation(p[1]) && continuation(p[2])) {
            const char16_t unit = char16_t((b & 0x0F) << 12 | (p[1] & 0x3F) << 6 | (p[2] & 0x3F));
            if (unit < 0x800 || (unit >= 0xD800 && unit <= 0xDFFF))
                return decoder.appendToBuffer(start, bytes);
            *out++ = QChar(unit);
            p += 3;
        } else if (b >= 0xF0 && b <= 0xF4 && end - p >= 4 && continuation(p[1]) && continuation(p[2]) &&
                   continuation(p[3])) {
            const char32_t code = char32_t(b & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 |
                                  char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            if (code < 0x10000 || code > 0x10FFFF)
                return decoder.appendToBuffer(start, bytes);
            *out++ = QChar(QChar::highSurrogate(code));
            *out++ = QChar(QChar::lowSurrogate(code));
            p += 4;
        } else {
            return decoder.appendToBuffer(start, bytes);
        }
    }
    return out;
}

} // namespace

const QStringList &ModuleTableReader::captions()
{
    // takeHeader() stores the index as a field's target and takeRow() uses it as a slot, so the
    // order must match the sink's columns, with the group last at index ColumnCount.
    static const QStringList names{u"Module"_s,  u"Gestartet"_s,    u"Fortschritt"_s, u"Fertig bis"_s,
                                   u"Fertig?"_s, u"Beschreibung"_s, u"Produkt"_s};
    return names;
}

QString ModuleTableReader::Error::message() const
{
    QString where = u"„%1“"_s.arg(shownPath(file));
    if (line > 0)
        where += u", Zeile %1"_s.arg(line);
    if (column > 0) {
        where += u", Spalte %1"_s.arg(column);
        if (!caption.isEmpty())
            where += u" („%1“)"_s.arg(textExcerpt(caption));
    }
    return where + u": "_s + what;
}

ModuleTableReader::Status ModuleTableReader::read(const QString &path, ModuleTableSink &sink,
                                                  const Progress &progress)
{
    begin(sink, path);
    // Opened by the bytes the name stands for, so a name that is no UTF-8 opens too. A FIFO or a
    // device is refused before it is opened, and opened without blocking in case the name was
    // given to one in between: a FIFO without a writer would hang the read.
    const QByteArray native = NativeFileName::encode(path);
    struct stat status = {};
    if (::stat(native.constData(), &status) != 0) {
        const int error = errno;
        fail(0, 0,
             error == ENOENT ? u"Die Datei gibt es nicht"_s
                             : u"Die Datei kann nicht gelesen werden (%1)"_s.arg(systemErrorText(error)));
        return Status::Failed;
    }
    const QString notAFile = u"Das ist keine Datei, die gelesen werden kann (ein Ordner oder ein Gerät)"_s;
    if (!S_ISREG(status.st_mode)) {
        fail(0, 0, notAFile);
        return Status::Failed;
    }
    const FileDescriptor file(::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.fd < 0) {
        fail(0, 0, u"Die Datei kann nicht gelesen werden (%1)"_s.arg(systemErrorText(errno)));
        return Status::Failed;
    }
    if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        fail(0, 0, notAFile);
        return Status::Failed;
    }
    const qint64 total = status.st_size;
    sink.expectBytes(total);
    QByteArray chunk(m_chunkBytes, Qt::Uninitialized);
    qint64 switchedAt = -1; // where the first pass found the file not to be UTF-8
    for (;;) {              // one pass, or a second one as Windows-1252
        qint64 done = 0;
        bool again = false;
        for (;;) {
            const qint64 got = file.read(chunk.data(), chunk.size());
            if (got < 0) {
                fail(lineAtEnd(), 0,
                     u"Die Datei kann nicht zu Ende gelesen werden (%1)"_s.arg(systemErrorText(errno)));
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
            if (!progress)
                continue;
            // The second pass goes over the rest of the bar: the value never goes back.
            const qint64 shown =
                switchedAt < 0 || total <= 0
                    ? done
                    : switchedAt + qint64(double(total - switchedAt) * double(done) / double(total));
            if (!progress(shown, total)) {
                sink.clear();
                return Status::Cancelled;
            }
        }
        if (!again && done < total) {
            fail(lineAtEnd(), 0, u"Die Datei ist beim Lesen kürzer geworden"_s);
            return Status::Failed;
        }
        if (!again && finish())
            return Status::Done;
        if (!again && !startsOver())
            return Status::Failed;
        switchedAt = std::min(done, total);
        if (::lseek(file.fd, 0, SEEK_SET) != 0) {
            fail(0, 0, u"Die Datei kann nicht noch einmal gelesen werden (%1)"_s.arg(systemErrorText(errno)));
            return Status::Failed;
        }
    }
}

ModuleTableReader::Status ModuleTableReader::readBytes(QByteArrayView bytes, ModuleTableSink &sink,
                                                       const QString &name)
{
    begin(sink, name);
    // Runs at most twice: the second pass begins with m_utf8 false, and then switchToWindows1252()
    // no longer sets m_startOver.
    for (;;) {
        if (feed(bytes) && finish())
            return Status::Done;
        if (!startsOver())
            return Status::Failed;
    }
}

ModuleTableReader::Status
ModuleTableReader::readBytesAsWindows1252(QByteArrayView bytes, ModuleTableSink &sink, const QString &name)
{
    begin(sink, name, false);
    return feed(bytes) && finish() ? Status::Done : Status::Failed;
}

ModuleTableReader::Status ModuleTableReader::readBytes(QByteArrayView bytes, ModuleTableSink &sink,
                                                       const QString &name, const Progress &progress)
{
    if (!progress)
        return readBytes(bytes, sink, name);
    begin(sink, name);
    const qint64 total = bytes.size();
    qint64 switchedAt = -1;
    for (;;) { // one pass, or a second one as Windows-1252
        qint64 done = 0;
        bool again = false;
        while (done < total) {
            const qsizetype got = qsizetype(std::min<qint64>(m_chunkBytes, total - done));
            if (!feed(bytes.sliced(done, got))) {
                if (!startsOver())
                    return Status::Failed;
                again = true;
                break;
            }
            done += got;
            const qint64 shown =
                switchedAt < 0
                    ? done
                    : switchedAt + qint64(double(total - switchedAt) * double(done) / double(total));
            if (!progress(shown, total)) {
                sink.clear();
                return Status::Cancelled;
            }
        }
        if (!again && finish())
            return Status::Done;
        if (!again && !startsOver())
            return Status::Failed;
        switchedAt = done;
    }
}

ModuleTableReader::Status ModuleTableReader::readRows(QByteArrayView bytes, ModuleTableSink &sink,
                                                      const TableFormat &format)
{
    using File = TableFormat::Encoding;
    if (format.encoding != File::Utf8 && format.encoding != File::Windows1252) {
        fail(0, 0, QString());
        return Status::Failed;
    }
    begin(sink, QString(), format.encoding == File::Utf8);
    m_encoding = Encoding::Bytes;
    m_fileEncoding = File::Utf8;
    m_byteOrderMark = format.byteOrderMark;
    chooseDelimiter(format.delimiter);
    m_targets = format.targets;
    m_headerDone = true;
    // A switch to Windows-1252 stands as a failure: the file's other parts were read as UTF-8.
    return feed(bytes) && finish() ? Status::Done : Status::Failed;
}

TableFormat ModuleTableReader::format() const
{
    TableFormat format;
    format.encoding =
        m_encoding == Encoding::Bytes && !m_utf8 ? TableFormat::Encoding::Windows1252 : m_fileEncoding;
    format.byteOrderMark = m_byteOrderMark;
    format.delimiter = m_delimiter;
    format.targets = m_targets;
    return format;
}

void ModuleTableReader::setChunkBytes(qsizetype bytes)
{
    m_chunkBytes = std::max<qsizetype>(bytes, 1);
}

void ModuleTableReader::begin(ModuleTableSink &sink, const QString &name, bool utf8)
{
    // A copy first: on a second pass, name is the file of the error about to be reset.
    QString file = name;
    const qsizetype chunkBytes = m_chunkBytes;
    *this = ModuleTableReader();
    m_chunkBytes = chunkBytes;
    m_sink = &sink;
    m_sink->clear();
    m_error.file = std::move(file);
    m_utf8 = utf8;
    chooseDelimiter(';');
    m_delimiterKnown = false;
}

bool ModuleTableReader::startsOver()
{
    if (!m_startOver)
        return false;
    begin(*m_sink, m_error.file, false);
    return true;
}

// Empties the sink so that no partial table stays behind, and returns false so that callers can
// pass the result straight on.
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

qint64 ModuleTableReader::lineAtEnd() const
{
    qint64 line = m_line;
    bool afterCr = m_afterCr;
    for (const char ch : m_pending) {
        line += ch == '\r' || (ch == '\n' && !afterCr);
        afterCr = ch == '\r';
    }
    return line;
}

qsizetype ModuleTableReader::fileBytes(const char *from, const char *to) const
{
    qsizetype bytes = 0;
    for (; from < to; ++from)
        bytes += fileBytesOf(quint8(*from));
    return bytes;
}

int ModuleTableReader::columnAtEnd() const
{
    return m_delimiterKnown ? int(m_fieldEnds.size()) + 1 : 0;
}

bool ModuleTableReader::feed(QByteArrayView bytes)
{
    if (m_encoding != Encoding::Unknown)
        return feedText(bytes);
    // The byte order mark decides the encoding: up to four bytes are needed to tell UTF-32LE
    // from UTF-16LE.
    if (m_head.isEmpty() && bytes.size() >= 4)
        return chooseEncoding(bytes);
    m_head.append(bytes);
    if (m_head.size() < 4)
        return true;
    const QByteArray head = std::exchange(m_head, QByteArray());
    return chooseEncoding(head);
}

bool ModuleTableReader::chooseEncoding(QByteArrayView head)
{
    const auto startsWith = [&](QByteArrayView mark) { return head.startsWith(mark); };
    using Wide = WideTextDecoder::Encoding;
    using File = TableFormat::Encoding;
    m_encoding = Encoding::Wide;
    m_byteOrderMark = true;
    if (startsWith("\xEF\xBB\xBF")) {
        m_encoding = Encoding::Bytes;
        head = head.sliced(3);
    } else if (startsWith(QByteArrayView("\xFF\xFE\0\0", 4))) {
        m_wide = WideTextDecoder(Wide::Utf32LE);
        m_fileEncoding = File::Utf32LE;
        m_unitBytes = 4;
        head = head.sliced(4);
    } else if (startsWith(QByteArrayView("\0\0\xFE\xFF", 4))) {
        m_wide = WideTextDecoder(Wide::Utf32BE);
        m_fileEncoding = File::Utf32BE;
        m_unitBytes = 4;
        head = head.sliced(4);
    } else if (startsWith("\xFF\xFE")) {
        m_wide = WideTextDecoder(Wide::Utf16LE);
        m_fileEncoding = File::Utf16LE;
        m_unitBytes = 2;
        head = head.sliced(2);
    } else if (startsWith("\xFE\xFF")) {
        m_wide = WideTextDecoder(Wide::Utf16BE);
        m_fileEncoding = File::Utf16BE;
        m_unitBytes = 2;
        head = head.sliced(2);
    } else if (looksLikeUtf16(head)) {
        return fail(
            1, 0,
            u"Die Datei sieht nach UTF-16 ohne Byte-Order-Mark aus; so kann sie nicht gelesen werden, "
            u"als UTF-8 oder mit Byte-Order-Mark gespeichert schon"_s);
    } else {
        m_encoding = Encoding::Bytes;
        m_byteOrderMark = false;
    }
    return feedText(head);
}

bool ModuleTableReader::feedText(QByteArrayView bytes)
{
    if (m_encoding == Encoding::Wide) {
        m_wideText.resize(0);
        const bool ok = m_wide.decode(bytes, m_wideText);
        // The text before a broken sequence is read as if the file ended there: an error in it
        // comes first.
        if (!feedUnparsed(m_wideText) || (!ok && !m_delimiterKnown && !scanHeaderStart(true)))
            return false;
        if (!ok)
            return fail(lineAtEnd(), columnAtEnd(),
                        u"Die Datei ist kein gültiges %1: hier steht eine ungültige Zeichenfolge"_s.arg(
                            m_wide.name()));
        return true;
    }
    if (m_utf8) {
        const qsizetype broken = m_validator.check(bytes);
        if (broken >= 0) {
            if (!feedUnparsed(bytes.first(broken)) || !notUtf8(m_validator.brokenEarlierBytes()))
                return false;
            return feedUnparsed(bytes.sliced(broken));
        }
    }
    return feedUnparsed(bytes);
}

bool ModuleTableReader::notUtf8(int brokenBytesParsed)
{
    m_utf8 = false;
    // A byte of the sequence that broke is past where the file stops being UTF-8: as
    // Windows-1252 it is an error of its own, as it is when the file is read whole.
    if (m_undefinedLine > 0 && m_undefinedAt >= m_parsed - brokenBytesParsed)
        return fail(m_undefinedLine, m_undefinedColumn,
                    u"Das Byte %1 ist weder UTF-8 noch Windows-1252"_s.arg(hex(m_undefinedByte)));
    if (m_undefinedLine > 0)
        return fail(
            lineAtEnd(), columnAtEnd(),
            u"Die Datei ist von hier an nicht mehr UTF-8, und Windows-1252 ist sie auch nicht: das Byte %1 "
            u"in Zeile %2 ist dort nicht belegt"_s.arg(hex(m_undefinedByte))
                .arg(m_undefinedLine));
    if (!m_headerDone)
        return true;
    // The header (and perhaps rows) went as UTF-8: the whole file is read again, so that the
    // sink never has to hold the rows twice to recode them.
    m_startOver = true;
    return false;
}

bool ModuleTableReader::feedUnparsed(QByteArrayView bytes)
{
    if (m_delimiterKnown)
        return parse(bytes);
    // The delimiter is the header line's: hold the bytes until that line has ended.
    m_pending.append(bytes);
    return scanHeaderStart(false);
}

bool ModuleTableReader::scanHeaderStart(bool atEnd)
{
    if (m_headerPhase == HeaderPhase::SepLine) {
        // "sep=X" alone on the first line, "sep" in any case, names the delimiter.
        const qsizetype size = m_pending.size();
        bool sepLine = true;
        for (qsizetype i = 0; i < std::min<qsizetype>(size, 4); ++i)
            sepLine = sepLine && (i < 3 ? (m_pending[i] | 0x20) == "sep"[i] : m_pending[i] == '=');
        sepLine = sepLine && (size < 5 || delimiterIndex(m_pending[4]) >= 0);
        sepLine = sepLine && (size < 6 || isLineEnd(m_pending[5]));
        if (sepLine && size < 6 && !atEnd)
            return true;
        if (sepLine && size >= 5) {
            chooseDelimiter(m_pending[4]);
            m_afterCr = size >= 6 && m_pending[5] == '\r';
            m_recordLine = ++m_line;
            const QByteArray rest = m_pending.sliced(std::min<qsizetype>(size, 6));
            m_pending = QByteArray();
            return parse(rest);
        }
        m_headerPhase = HeaderPhase::EmptyLines;
    }
    if (m_headerPhase == HeaderPhase::EmptyLines) {
        // Empty lines before the header go on at once: only their count matters.
        qsizetype empty = 0;
        while (empty < m_pending.size() && isLineEnd(m_pending[empty]))
            ++empty;
        if (empty > 0) {
            if (!parse(QByteArrayView(m_pending).first(empty)))
                return false;
            m_pending.remove(0, empty);
        }
        if (m_pending.isEmpty())
            return true;
        m_headerPhase = HeaderPhase::HeaderLine;
    }
    // The delimiters outside quoted fields, quoted as the parser quotes: a quote opens a field
    // only at its start, here after any of the three delimiters.
    const char *data = m_pending.constData();
    const qsizetype size = m_pending.size();
    qsizetype i = m_scanned;
    bool ended = false;
    bool overlong = false;
    for (; i < size && !ended; ++i) {
        const char ch = data[i];
        // Counted over its first MaxLineBytes bytes at most, so that how far the bytes are held
        // does not depend on where a quote the count took as opening ends. A longer header
        // line is the parser's to refuse, by the quoting of the delimiter chosen.
        if (m_scannedFileBytes >= MaxLineBytes && (m_scanState == State::Quoted || !isLineEnd(ch))) {
            overlong = true;
            break;
        }
        if (m_scanState != State::QuoteInQuoted || ch == '"')
            m_scannedFileBytes += fileBytesOf(quint8(ch)); // not twice for the byte read again
        switch (m_scanState) {
        case State::FieldStart:
            if (ch == '"') {
                m_scanState = State::Quoted;
                break;
            }
            m_scanState = State::Unquoted;
            [[fallthrough]];
        case State::Unquoted:
            if (const int delimiter = delimiterIndex(ch); delimiter >= 0) {
                ++m_delimiterCounts[delimiter];
                m_scanState = State::FieldStart;
            } else if (isLineEnd(ch)) {
                ended = true;
            }
            break;
        case State::Quoted:
            if (ch == '"')
                m_scanState = State::QuoteInQuoted;
            break;
        case State::QuoteInQuoted:
            m_scanState = ch == '"' ? State::Quoted : State::Unquoted;
            if (ch != '"')
                --i; // the closing quote: the byte after it is read as unquoted
            break;
        }
    }
    m_scanned = i;
    if (!ended && !overlong && !atEnd)
        return true;
    const qsizetype *counts = m_delimiterCounts;
    char delimiter = ';';
    if (counts[1] > counts[0] && counts[1] >= counts[2])
        delimiter = ',';
    else if (counts[2] > counts[0] && counts[2] > counts[1])
        delimiter = '\t';
    chooseDelimiter(delimiter);
    const QByteArray pending = std::exchange(m_pending, QByteArray());
    return parse(pending);
}

void ModuleTableReader::chooseDelimiter(char delimiter)
{
    m_delimiter = delimiter;
    // Wide text, turned into UTF-8, has no undefined bytes to look out for: every byte the
    // parser looks at is then ASCII, one character of m_unitBytes in the file.
    const bool bytes = m_encoding != Encoding::Wide;
    for (int b = 0; b < 256; ++b)
        m_special[size_t(b)] = isControl(quint8(b)) || (bytes && undefinedInWindows1252(quint8(b)));
    for (const char ch : {m_delimiter, '"', '\r', '\n'})
        m_special[quint8(ch)] = 1;
    m_delimiterKnown = true;
}

bool ModuleTableReader::finish()
{
    if (m_encoding == Encoding::Unknown) {
        const QByteArray head = std::exchange(m_head, QByteArray());
        if (!chooseEncoding(head))
            return false;
    }
    if (m_encoding == Encoding::Wide && !m_wide.finish()) {
        if (!m_delimiterKnown && !scanHeaderStart(true))
            return false;
        return fail(
            lineAtEnd(), columnAtEnd(),
            u"Die Datei ist kein gültiges %1: sie endet mitten in einem Zeichen"_s.arg(m_wide.name()));
    }
    if (m_encoding == Encoding::Bytes && m_utf8 && m_validator.insideSequence() &&
        !notUtf8(m_validator.sequenceBytes()))
        return false;
    if (!m_delimiterKnown && !scanHeaderStart(true))
        return false;
    // A Ctrl-Z as the very last byte is an end-of-file mark: ignored.
    m_ctrlZ = false;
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
    // Nothing but empty lines, or nothing at all.
    if (!m_headerDone)
        return fail(1, 0, notATable());
    return true;
}

bool ModuleTableReader::parse(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return true;
    if (m_ctrlZ)
        return fail(m_ctrlZLine, m_ctrlZColumn, controlByte(CtrlZ));
    const char *p = bytes.data();
    const char *end = p + bytes.size();
    const qint64 offset = m_parsed - (p - bytes.data());
    m_parsed += bytes.size();
    // A CR ended the bytes before: an LF now is the rest of its CRLF.
    if (std::exchange(m_afterCr, false) && !takeCrlf(p, end))
        return false;
    while (p < end) {
        if (m_state == State::Unquoted || m_state == State::Quoted) {
            const char *run = p;
            while (p < end && !m_special[quint8(*p)])
                ++p;
            if (p > run) {
                m_record.append(run, p - run);
                m_recordBytes += m_unitBytes == 1 ? p - run : fileBytes(run, p);
                if (m_recordBytes > MaxLineBytes)
                    return fail(m_recordLine, 0, tooLong());
            }
            if (p == end)
                break;
        }
        const auto b = quint8(*p++);
        const int column = int(m_fieldEnds.size()) + 1;
        if (isControl(b)) {
            if (b == CtrlZ && p == end) {
                // An error unless the file ends here.
                m_ctrlZ = true;
                m_ctrlZLine = m_line, m_ctrlZColumn = column;
                return true;
            }
            // The byte past the bound makes the line too long before it is looked at.
            if (m_recordBytes + m_unitBytes > MaxLineBytes)
                return fail(m_recordLine, 0, tooLong());
            return fail(m_line, column, controlByte(b));
        }
        if (undefinedInWindows1252(b)) {
            if (!m_utf8) {
                if (m_recordBytes + m_unitBytes > MaxLineBytes)
                    return fail(m_recordLine, 0, tooLong());
                return fail(m_line, column, u"Das Byte %1 ist weder UTF-8 noch Windows-1252"_s.arg(hex(b)));
            }
            if (m_undefinedLine == 0)
                m_undefinedLine = m_line, m_undefinedColumn = column, m_undefinedByte = b,
                m_undefinedAt = offset + (p - 1 - bytes.data());
        }
        // Every byte of a line counts against its bound, but the line end outside quotes.
        bool counts = true;
        switch (m_state) {
        case State::FieldStart:
            if (b == '"') {
                m_state = State::Quoted;
                m_recordQuoted = true;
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
            } else if (b == '\n' || b == '\r') {
                if (!endField() || !endRecord())
                    return false;
                m_recordLine = ++m_line;
                counts = false;
                if (b == '\r' && !takeCrlf(p, end))
                    return false;
            } else {
                m_record.append(char(b));
            }
            break;
        case State::Quoted:
            if (b == '"') {
                m_state = State::QuoteInQuoted;
                break;
            }
            m_record.append(char(b));
            if (b == '\n' || b == '\r') {
                ++m_line;
                if ((m_recordBytes += m_unitBytes) > MaxLineBytes)
                    return fail(m_recordLine, 0, tooLong());
                counts = false;
                if (b == '\r' && !takeCrlf(p, end))
                    return false;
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
            counts = false;
            break;
        }
        if (counts && (m_recordBytes += m_unitBytes) > MaxLineBytes)
            return fail(m_recordLine, 0, tooLong());
    }
    return true;
}

bool ModuleTableReader::takeCrlf(const char *&p, const char *end)
{
    if (p == end) {
        m_afterCr = true; // the LF may come with the next bytes
        return true;
    }
    if (*p != '\n')
        return true;
    // Outside quotes the CR ended the line already; inside, both bytes stay in the text.
    ++p;
    if (m_state != State::Quoted)
        return true;
    m_record.append('\n');
    if ((m_recordBytes += m_unitBytes) > MaxLineBytes)
        return fail(m_recordLine, 0, tooLong());
    return true;
}

bool ModuleTableReader::endField()
{
    m_fieldEnds.push_back(m_record.size());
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
    // Every byte up to the header's end was checked as UTF-8 before it was parsed.
    QStringDecoder decoder = utf8Decoder();
    qsizetype begin = 0;
    int known = 0;
    for (const qsizetype fieldEnd : m_fieldEnds) {
        const QByteArrayView bytes = QByteArrayView(m_record).sliced(begin, fieldEnd - begin);
        QString name(bytes.size(), Qt::Uninitialized);
        if (m_utf8)
            name = decoder.decode(bytes);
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
        return fail(m_recordLine, 0, notATable());
    m_headerDone = true;
    return true;
}

bool ModuleTableReader::takeRow()
{
    // Fields beyond the header's are fine as long as they are empty: a delimiter ending a row.
    const size_t headerFields = m_targets.size();
    for (size_t field = headerFields; field < m_fieldEnds.size(); ++field) {
        if (m_fieldEnds[field] > m_fieldEnds[field - 1])
            return fail(m_recordLine, int(field) + 1,
                        u"Die Zeile hat mehr Felder als die Kopfzeile (%1)"_s.arg(headerFields));
    }

    // Decoded into one buffer, then seen as views: no string per field.
    m_decoded.resize(m_record.size());
    QChar *out = m_decoded.data();
    constexpr int ColumnCount = ModuleTableSink::ColumnCount;
    qsizetype starts[ColumnCount + 1] = {};
    qsizetype ends[ColumnCount + 1] = {};
    QStringDecoder decoder = utf8Decoder();
    qsizetype begin = 0;
    const size_t fields = std::min(m_fieldEnds.size(), headerFields);
    for (size_t field = 0; field < fields; ++field) {
        const qsizetype fieldEnd = m_fieldEnds[field];
        const int target = m_targets[field];
        if (target >= 0) {
            const QByteArrayView bytes = QByteArrayView(m_record).sliced(begin, fieldEnd - begin);
            starts[target] = out - m_decoded.data();
            out = m_utf8 ? appendUtf8(out, bytes, decoder) : appendWindows1252(out, bytes);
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
