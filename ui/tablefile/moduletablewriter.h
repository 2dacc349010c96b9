#pragma once

#include "moduletablesource.h"
#include "tablelayout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringList>

#include <functional>

// Writes a table back in the form of the file it was read from: its encoding and byte order
// mark, delimiter, line ends, column order and every column the list does not show. A row
// the source has not changed is copied byte for byte (also one put back from an earlier
// version of the file); a changed row keeps the bytes of every field whose text is as read,
// and a field written anew is quoted when it must be or when it was quoted before. What
// stands before the first row (a "sep=" line, empty lines, the header) and between rows is
// kept.
class ModuleTableWriter
{
public:
    enum class Status
    {
        Done,
        Failed,       // the output refused bytes
        NotEncodable, // a text the file's encoding cannot hold (Windows-1252)
        // Windows-1252 written that is UTF-8 throughout, with letters beyond ASCII: a reader
        // would take it for UTF-8 and read other letters. Written as UTF-8 it keeps them.
        ReadsAsUtf8
    };
    // Takes the next bytes of the file; false stops the write.
    using Output = std::function<bool(QByteArrayView bytes)>;

    // The bytes read and how the reader found them; false when they are no table it reads.
    // The bytes must stay valid while the writer writes.
    bool setOriginal(QByteArrayView bytes, const TableFormat &format);
    qsizetype originalRowCount() const { return qsizetype(m_layout.rows().size()); }

    // The encoding written: the file's unless changed (only Windows-1252 to UTF-8 keeps every
    // character the file had).
    void setEncoding(TableFormat::Encoding encoding) { m_encoding = encoding; }
    TableFormat::Encoding encoding() const { return m_encoding; }

    // Gives the written file a column it did not have, after its last header field: the header
    // gains the caption and every row the field (an empty one where the row's text is empty),
    // after padding a short row to the header's width. Nothing else of a row changes.
    void addColumn(int target, const QString &caption);
    // The header's targets as written: the original ones, then those added.
    std::vector<int> writtenTargets() const;

    // Writes the rows. Unless Done, what output took is no file to keep.
    Status write(const ModuleTableSource &source, const Output &output);
    // The whole file in memory, or empty with status() telling why.
    QByteArray toBytes(const ModuleTableSource &source, Status *status = nullptr);

private:
    // The texts of a row written anew; false when the encoding cannot hold one.
    bool encodeRow(const ModuleTableSource &source, qsizetype row, QByteArray &out) const;
    bool encodeAdded(const QString &group, const QString (&texts)[ModuleTableSource::ColumnCount],
                     QByteArray &out) const;
    // The record of from's bytes as it stands, with the added fields.
    bool appendToUnchanged(const ModuleTableSource &source, qsizetype row, QByteArrayView from,
                           const TableLayout::Record &record, QByteArray &out) const;
    // False when the encoding cannot hold a character of text.
    bool encodeField(QStringView text, bool quoted, QByteArray &out) const;
    // Bytes of the original (or of from), in the encoding written.
    void copy(qsizetype begin, qsizetype end, QByteArray &out) const;
    void copy(QByteArrayView from, qsizetype begin, qsizetype end, QByteArray &out) const;

    QByteArrayView m_bytes;
    TableLayout m_layout;
    TableFormat::Encoding m_encoding = TableFormat::Encoding::Utf8;
    std::vector<bool> m_quotedColumns; // per header field: new rows quote it
    std::vector<int> m_addedTargets;
    QStringList m_addedCaptions;
};
