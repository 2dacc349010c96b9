#pragma once

#include "tableformat.h"

#include <QByteArrayView>
#include <QString>

#include <vector>

// Where the lines of a table file stand in its bytes, found again by the rules its reader read
// them by: the part before the first row (byte order mark, "sep=" line, empty lines, header
// line), each row's bytes, and a closing Ctrl-Z. A writer copies from these what it keeps.
class TableLayout
{
public:
    struct Record
    {
        qsizetype begin = 0;
        qsizetype end = 0; // before the line end
    };
    struct Field
    {
        qsizetype begin = 0;
        qsizetype end = 0;
        bool quoted = false;
    };

    // False when the bytes are no table the reader would read (then nothing is kept).
    bool scan(QByteArrayView bytes, const TableFormat &format);

    const TableFormat &format() const { return m_format; }
    const Record &header() const { return m_header; }
    const std::vector<Record> &rows() const { return m_rows; }
    // Where the text ends: before a closing Ctrl-Z, else the size.
    qsizetype textEnd() const { return m_textEnd; }
    // Where the bytes kept with row (its line end and the empty lines after it) end.
    qsizetype spanEnd(size_t row) const
    {
        return row + 1 < m_rows.size() ? m_rows[row + 1].begin : m_textEnd;
    }
    // The line end new rows get: the header's, else CRLF.
    const QString &lineEnd() const { return m_lineEnd; }

    // The fields of a record of bytes, as the reader splits them.
    std::vector<Field> fields(QByteArrayView bytes, const Record &record) const;
    // A field's text as the reader reads it: quotes taken off, doubled quotes made one.
    QString fieldText(QByteArrayView bytes, const Field &field) const;

private:
    TableFormat m_format;
    Record m_header;
    std::vector<Record> m_rows;
    qsizetype m_textEnd = 0;
    QString m_lineEnd;
};
