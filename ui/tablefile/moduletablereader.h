#pragma once

#include "moduletablesink.h"
#include "tableformat.h"
#include "utf8validator.h"
#include "widetextdecoder.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// Reads a table of module rows from delimited text into a sink, row by row as the file is read
// in chunks. The header line, the first line that is not empty, names the columns by the
// list's captions ("Module", "Gestartet", "Fortschritt", "Fertig bis", "Fertig?",
// "Beschreibung") and "Produkt" for the group, in any order and case; unknown columns are
// ignored, missing ones stay empty. The delimiter (';', ',' or tab) is the one a first line
// "sep=X" names, else the one the header line holds most often outside quoted fields (';' on a
// tie, then ','), counted in its first MaxLineBytes bytes, a quote opening a field after any of
// the three. Fields may be quoted: a quote opens a quoted field only at a field's start;
// inside, delimiters, doubled quotes and line breaks, every byte kept as it stands. CR, LF and
// CRLF each end a line, mixed freely; empty lines are skipped. Trailing empty fields beyond the
// header's are no error.
//
// Text is UTF-8 (with or without byte order mark), or Windows-1252 when any byte of the file is
// not UTF-8; a file found not to be UTF-8 after rows of it went to the sink is read again from
// its start as Windows-1252. UTF-16 and UTF-32 are read when a byte order mark says so. Only
// the file's own byte order mark is dropped: a U+FEFF starting a later field stays.
//
// Refused, with the line (CR, LF and CRLF each count one) and the column: control bytes other
// than tab and line ends (NUL among them; a Ctrl-Z as the file's very last byte is ignored), the
// five bytes Windows-1252 leaves undefined when the file is not UTF-8, a broken UTF-16 or UTF-32
// sequence, a file that looks like UTF-16 without a byte order mark, a line (a record, with its
// quoted line breaks, without its line end) of more than MaxLineBytes in the file, a quote that
// never closes, a field with text beyond the header's. Only regular files are read: a directory
// or a FIFO is refused before it is opened, so a FIFO without a writer cannot hang the reader.
//
// Usable from any thread; one reader per read.
class ModuleTableReader
{
public:
    static constexpr qsizetype MaxLineBytes = 1024 * 1024;
    static constexpr qsizetype DefaultChunkBytes = 1024 * 1024;
    // The captions the header is matched against: the data columns in order, then the group.
    static const QStringList &captions();

    struct Error
    {
        QString file;
        qint64 line = 0; // 1-based, 0 when the error is about the whole file
        int column = 0;  // 1-based field of the line, 0 when the error is about the whole line
        QString caption; // the header's name of that field, when there is one
        QString what;
        // The whole error for the user's box: the file, the line, the column, what is wrong.
        // The file's name and the caption are quoted as short excerpts.
        QString message() const;
    };

    enum class Status
    {
        Done,
        Failed,
        Cancelled
    };

    // Called after each chunk read with the bytes read so far and the file's size; returning
    // false cancels the read. When the file is read again as Windows-1252, the second pass goes
    // on from where the first one stopped, so bytesRead never goes back.
    using Progress = std::function<bool(qint64 bytesRead, qint64 bytesTotal)>;

    // Reads path into sink, which is cleared first and again unless the read is Done. On
    // Failed, error() says why, the system's reasons in German. The file is opened by the bytes
    // the name stands for (NativeFileName), so a name that is no UTF-8 opens too.
    Status read(const QString &path, ModuleTableSink &sink, const Progress &progress = {});
    // Reads a table held in memory; name stands for the file in errors.
    Status readBytes(QByteArrayView bytes, ModuleTableSink &sink, const QString &name = QString());
    // The same, in chunkBytes() at a time with progress as read() gives it.
    Status readBytes(QByteArrayView bytes, ModuleTableSink &sink, const QString &name,
                     const Progress &progress);
    // Reads rows that follow a header already read in the given format, from a line's start,
    // without the encoding's switch: a part of a file split at line ends. Failed for anything
    // the whole file's read could refuse or read otherwise, error() then not to be relied on.
    Status readRows(QByteArrayView bytes, ModuleTableSink &sink, const TableFormat &format);
    // After readRows() Failed: whether it stopped at bytes that are no UTF-8, the file then to be
    // read as Windows-1252.
    bool foundNotUtf8() const { return m_startOver; }
    // Reads a table held in memory as Windows-1252 from the start, as readBytes() reads again a
    // file found not to be UTF-8.
    Status readBytesAsWindows1252(QByteArrayView bytes, ModuleTableSink &sink,
                                  const QString &name = QString());

    const Error &error() const { return m_error; }
    // After a read that is Done: the file's encoding, delimiter and header columns, for
    // writing it again in its own form.
    TableFormat format() const;

    // How many bytes read() takes from the file at a time (at least 1). Small chunks put the
    // chunk borders anywhere, for tests.
    void setChunkBytes(qsizetype bytes);
    qsizetype chunkBytes() const { return m_chunkBytes; }

private:
    enum class State
    {
        FieldStart,
        Unquoted,
        Quoted,
        QuoteInQuoted
    };
    enum class Encoding
    {
        Unknown, // the first bytes are held until the byte order mark, if any, is seen
        Bytes,   // UTF-8 or Windows-1252
        Wide     // UTF-16 or UTF-32, turned into UTF-8
    };
    enum class HeaderPhase
    {
        SepLine, // the first line may be "sep=X"
        EmptyLines,
        HeaderLine // counting the delimiters until the header line ends
    };

    void begin(ModuleTableSink &sink, const QString &name, bool utf8 = true);
    // After feed() or finish() returned false: true when that was no failure but the switch to
    // Windows-1252, and the reader and sink stand cleared for a new pass.
    bool startsOver();
    bool feed(QByteArrayView bytes);
    bool finish();
    bool chooseEncoding(QByteArrayView head);
    bool feedText(QByteArrayView bytes);
    bool feedUnparsed(QByteArrayView bytes);
    bool scanHeaderStart(bool atEnd);
    void chooseDelimiter(char delimiter);
    bool parse(QByteArrayView bytes);
    // After a CR: past an LF at p, which belongs to the same line end. False when it makes the
    // line too long.
    bool takeCrlf(const char *&p, const char *end);
    // The line and the column the next byte would be read in, counting held bytes too.
    qint64 lineAtEnd() const;
    int columnAtEnd() const;
    // The bytes in the file of the text parsed from from to to, for the line bound; in wide
    // text a byte is a character's share of its UTF-8.
    qsizetype fileBytes(const char *from, const char *to) const;
    int fileBytesOf(quint8 byte) const
    {
        if (m_unitBytes == 1)
            return 1;
        if ((byte & 0xC0) == 0x80)
            return 0;
        return m_unitBytes == 2 && byte >= 0xF0 ? 4 : m_unitBytes;
    }
    // The file is found not to be UTF-8; brokenBytesParsed of the sequence that broke went
    // through the parser already.
    bool notUtf8(int brokenBytesParsed);
    bool endField();
    bool endRecord();
    bool takeHeader();
    bool takeRow();
    bool fail(qint64 line, int column, const QString &what);

    qsizetype m_chunkBytes = DefaultChunkBytes;
    ModuleTableSink *m_sink = nullptr;
    bool m_startOver = false; // the rows so far were read as UTF-8, the file is Windows-1252
    Error m_error;

    Encoding m_encoding = Encoding::Unknown;
    QByteArray m_head; // the first bytes, until the encoding is known
    WideTextDecoder m_wide;
    QByteArray m_wideText; // a chunk of wide text as UTF-8
    Utf8Validator m_validator;
    TableFormat::Encoding m_fileEncoding = TableFormat::Encoding::Utf8;
    bool m_byteOrderMark = false;
    int m_unitBytes = 1; // the bytes of a character in the file: UTF-16 2 (4 past U+FFFF), UTF-32 4

    // Until the delimiter is known, the bytes from the first line that is not empty on.
    QByteArray m_pending;
    HeaderPhase m_headerPhase = HeaderPhase::SepLine;
    bool m_delimiterKnown = false;
    qsizetype m_scanned = 0;          // bytes of m_pending the header scan has seen
    qsizetype m_scannedFileBytes = 0; // and what they were in the file
    State m_scanState = State::FieldStart;
    qsizetype m_delimiterCounts[3] = {}; // ';', ',', tab in the header line
    char m_delimiter = ';';
    std::array<quint8, 256> m_special{};

    State m_state = State::FieldStart;
    bool m_afterCr = false; // the last byte was a CR: an LF now belongs to the same line end
    qint64 m_line = 1;
    qint64 m_recordLine = 1;
    qint64 m_quoteLine = 0;
    qsizetype m_recordBytes = 0;
    QByteArray m_record;
    std::vector<qsizetype> m_fieldEnds;
    bool m_recordQuoted = false;
    bool m_ctrlZ = false; // a Ctrl-Z ended the bytes so far: an error unless the file ends there
    qint64 m_ctrlZLine = 0;
    int m_ctrlZColumn = 0;

    bool m_headerDone = false;
    std::vector<int> m_targets; // per header field: data column, ColumnCount for the group, -1
    QStringList m_headerNames;

    bool m_utf8 = true;
    qint64 m_undefinedLine = 0; // where the first byte undefined in Windows-1252 was seen
    int m_undefinedColumn = 0;
    qint64 m_undefinedAt = 0; // and where it stands among the bytes parsed
    qint64 m_parsed = 0;      // bytes that went through parse()
    quint8 m_undefinedByte = 0;
    QString m_decoded;
};
