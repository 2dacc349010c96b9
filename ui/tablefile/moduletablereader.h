#pragma once

#include "moduletablesink.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// Reads a table of module rows from delimited text into a sink, row by row as the file is read
// in chunks. The first line names the columns by the
// list's captions ("Module", "Gestartet", "Fortschritt", "Fertig bis", "Fertig?",
// "Beschreibung") and "Produkt" for the group, in any order and case; unknown columns are
// ignored, missing ones stay empty. The delimiter (';', ',' or tab) is the one the header line
// holds most often. Fields may be quoted: quoted delimiters, doubled quotes and line breaks
// inside quotes. Text is UTF-8 (with or without byte order mark), or Windows-1252 when the
// bytes are not UTF-8; lines end in CRLF or LF; empty lines are skipped. A file found not to be
// UTF-8 after rows of it went to the sink is read again from its start as Windows-1252.
//
// Refused, with the line and the column: control bytes other than tab and line ends (NUL
// among them), the five bytes Windows-1252 leaves undefined when the file is not UTF-8, a line
// (a record, with its quoted line breaks) longer than MaxLineBytes, a quote that never closes,
// more fields than the header. Only regular files are read: a directory or a FIFO is refused
// before it is opened, so a FIFO without a writer cannot hang the reader.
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
        QString message() const;
    };

    enum class Status
    {
        Done,
        Failed,
        Cancelled
    };

    // Called after each chunk read with the bytes read so far and the file's size; returning
    // false cancels the read.
    using Progress = std::function<bool(qint64 bytesRead, qint64 bytesTotal)>;

    // Reads path into sink, which is cleared first and again unless the read is Done. On
    // Failed, error() says why.
    Status read(const QString &path, ModuleTableSink &sink, const Progress &progress = {});
    // Reads a table held in memory; name stands for the file in errors.
    Status readBytes(QByteArrayView bytes, ModuleTableSink &sink, const QString &name = QString());

    const Error &error() const { return m_error; }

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

    void begin(ModuleTableSink &sink, const QString &name, bool utf8 = true);
    // After feed() or finish() returned false: true when that was no failure but the switch to
    // Windows-1252, and the reader and sink stand cleared for a new pass.
    bool startsOver();
    bool feed(QByteArrayView bytes);
    bool finish();
    bool parse(QByteArrayView bytes);
    bool chooseDelimiter();
    bool endField();
    bool endRecord();
    bool takeHeader();
    bool takeRow();
    bool switchToWindows1252();
    bool fail(qint64 line, int column, const QString &what);

    qsizetype m_chunkBytes = DefaultChunkBytes;
    ModuleTableSink *m_sink = nullptr;
    bool m_startOver = false; // the rows so far were read as UTF-8, the file is Windows-1252
    Error m_error;
    QByteArray m_pending; // the bytes before the header line's end, until its delimiter is known
    bool m_delimiterKnown = false;
    bool m_atStart = true;
    char m_delimiter = ';';
    std::array<quint8, 256> m_special{};

    State m_state = State::FieldStart;
    bool m_pendingCr = false;
    bool m_fieldQuoted = false;
    qint64 m_line = 1;
    qint64 m_recordLine = 1;
    qint64 m_quoteLine = 0;
    qsizetype m_recordBytes = 0;
    QByteArray m_record;
    std::vector<qsizetype> m_fieldEnds;
    bool m_recordQuoted = false;

    bool m_headerDone = false;
    std::vector<int> m_targets; // per header field: data column, ColumnCount for the group, -1
    QStringList m_headerNames;

    bool m_utf8 = true;
    qint64 m_undefinedLine = 0; // where the first byte undefined in Windows-1252 was seen
    int m_undefinedColumn = 0;
    quint8 m_undefinedByte = 0;
    QString m_decoded;
};
