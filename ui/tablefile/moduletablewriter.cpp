/*
 * Writes a module table back as delimited text, keeping the bytes of the file it was read from
 * wherever a row still holds what was read. setOriginal() comes first: it lets the layout find the
 * file's records and notes which columns are quoted by choice; addColumn() then registers columns
 * to follow the header's. write() puts out the file's start with its header, takes the source's
 * rows in their order, copies, extends or encodes each, and hands the bytes on in blocks.
 * toBytes() runs the same path into memory.
 */
#include "moduletablewriter.h"

#include "tabletextcodec.h"
#include "utf8validator.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A threshold, not a limit: write() tests it after a whole row, so a block may be longer by that
// row.
constexpr qsizetype FlushBytes = 1024 * 1024;

// Tests for just the characters that would end a field or a line, or open a quoted field. With ';'
// as delimiter "a;b" needs quotes, "a,b" does not.
bool mustQuote(QStringView text, QChar delimiter)
{
    for (const QChar ch : text) {
        if (ch == delimiter || ch == u'"' || ch == u'\r' || ch == u'\n')
            return true;
    }
    return false;
}

} // namespace

// Also forgets columns added before, so addColumn() has to come after it. The encoding written
// starts as the file's own, and as long as the two are equal copy() can take bytes as they stand.
bool ModuleTableWriter::setOriginal(QByteArrayView bytes, const TableFormat &format)
{
    m_bytes = bytes;
    m_encoding = format.encoding;
    m_quotedColumns.clear();
    m_addedTargets.clear();
    m_addedCaptions.clear();
    if (!m_layout.scan(bytes, format)) {
        m_bytes = {};
        return false;
    }
    // New rows quote a column where the first row (or else the header) quotes it without
    // having to: a file that quotes every field gets quoted fields.
    const TableLayout::Record &model = m_layout.rows().empty() ? m_layout.header() : m_layout.rows().front();
    const std::vector<TableLayout::Field> fields = m_layout.fields(bytes, model);
    const std::vector<TableLayout::Field> header = m_layout.fields(bytes, m_layout.header());
    const QChar delimiter = QChar::fromLatin1(format.delimiter);
    // A field counts as quoted by choice when its text would do without: with ';' a quoted abc
    // counts, a quoted a;b does not, as it says nothing about the file's habit.
    const auto byChoice = [&](const TableLayout::Field &field) {
        return field.quoted && !mustQuote(m_layout.fieldText(bytes, field), delimiter);
    };
    // Gives one flag per header column. If the first row has 4 fields and the header 7, columns 0
    // to 3 follow the row and 4 to 6 the header.
    for (size_t f = 0; f < format.targets.size(); ++f)
        m_quotedColumns.push_back(f < fields.size() ? byChoice(fields[f])
                                                    : f < header.size() && byChoice(header[f]));
    return true;
}

// Columns are written in the order of the calls. The target indexes a row's texts, and from
// ColumnCount on it stands for the group; the -1 of an ignored header column has no place here.
void ModuleTableWriter::addColumn(int target, const QString &caption)
{
    m_addedTargets.push_back(target);
    m_addedCaptions.append(caption);
}

// The order matches the fields as written: the header's targets, ignored columns included as -1,
// then the added ones.
std::vector<int> ModuleTableWriter::writtenTargets() const
{
    std::vector<int> targets = m_layout.format().targets;
    targets.insert(targets.end(), m_addedTargets.begin(), m_addedTargets.end());
    return targets;
}

// Puts delimiters only between the added fields; the caller has to write the one before the first.
// False means a text the encoding cannot hold.
bool ModuleTableWriter::encodeAdded(const QString &group,
                                    const QString (&texts)[ModuleTableSource::ColumnCount],
                                    QByteArray &out) const
{
    // A file that quotes every field by choice gets its new fields quoted too.
    const bool quoted = !m_quotedColumns.empty() &&
                        std::all_of(m_quotedColumns.begin(), m_quotedColumns.end(), [](bool q) { return q; });
    // The delimiter is encoded like any text, since it takes more than one byte in an encoding
    // such as UTF-16.
    QByteArray delimiter;
    TableTextCodec::encode(QString(QChar::fromLatin1(m_layout.format().delimiter)), m_encoding, delimiter);
    for (size_t i = 0; i < m_addedTargets.size(); ++i) {
        if (i > 0)
            out.append(delimiter);
        const int target = m_addedTargets[i];
        if (!encodeField(target < ModuleTableSource::ColumnCount ? texts[target] : group, quoted, out))
            return false;
    }
    return true;
}

void ModuleTableWriter::copy(qsizetype begin, qsizetype end, QByteArray &out) const
{
    copy(m_bytes, begin, end, out);
}

void ModuleTableWriter::copy(QByteArrayView from, qsizetype begin, qsizetype end, QByteArray &out) const
{
    if (end <= begin)
        return;
    const QByteArrayView bytes = from.sliced(begin, end - begin);
    // With another encoding the whole range goes through text, so quotes, delimiters and line ends
    // keep their places and only their bytes change.
    if (m_encoding == m_layout.format().encoding)
        out.append(bytes);
    else
        TableTextCodec::encode(TableTextCodec::decode(bytes, m_layout.format().encoding), m_encoding, out);
}

// Quotes are added when asked for or when the text needs them, and a quote inside is doubled: a"b
// is written as "a""b". Returns false when the encoding has no bytes for a character.
bool ModuleTableWriter::encodeField(QStringView text, bool quoted, QByteArray &out) const
{
    if (!quoted && !mustQuote(text, QChar::fromLatin1(m_layout.format().delimiter)))
        return TableTextCodec::encode(text, m_encoding, out);
    QString field;
    field.reserve(text.size() + 2);
    field.append(u'"');
    for (const QChar ch : text) {
        if (ch == u'"')
            field.append(u'"');
        field.append(ch);
    }
    field.append(u'"');
    return TableTextCodec::encode(field, m_encoding, out);
}

// Builds a row field by field, for one that is changed or has no bytes to keep. On false, out may
// hold part of the row; write() then stops without handing it on.
bool ModuleTableWriter::encodeRow(const ModuleTableSource &source, qsizetype row, QByteArray &out) const
{
    QString group;
    QString texts[ModuleTableSource::ColumnCount];
    source.rowTexts(row, group, texts);
    const std::vector<int> &targets = m_layout.format().targets;
    const auto value = [&](int target) -> const QString & {
        return target < ModuleTableSource::ColumnCount ? texts[target] : group;
    };
    const qsizetype fileRow = source.fileRow(row);
    // The bytes its fields are kept from: its record in the file, or what it was in an earlier
    // version of the file.
    const QByteArray kept = fileRow < 0 ? source.fileBytes(row) : QByteArray();
    const QByteArrayView rowBytes = fileRow >= 0 ? m_bytes : QByteArrayView(kept);
    const bool read = fileRow >= 0 || !kept.isEmpty();
    std::vector<TableLayout::Field> fields;
    const QStringList other = read ? QStringList() : source.fileFields(row);
    if (read)
        fields = m_layout.fields(rowBytes, fileRow >= 0 ? m_layout.rows()[size_t(fileRow)]
                                                        : TableLayout::Record{0, kept.size()});
    // A row read keeps its fields (trailing empty ones too) and gains only those that now have
    // text; a new row has every field of the header.
    size_t count = read ? fields.size() : targets.size();
    // Grows a short row to the last column that now has text. With 7 header columns, 4 fields read
    // and new text in column 5 alone, count becomes 6, and column 4 is written empty to hold the
    // place.
    for (size_t f = count; f < targets.size(); ++f) {
        if (targets[f] >= 0 && !value(targets[f]).isEmpty())
            count = f + 1;
    }
    QByteArray delimiter;
    TableTextCodec::encode(QString(QChar::fromLatin1(m_layout.format().delimiter)), m_encoding, delimiter);
    // Only the texts the file has a column for are written, and so checked. Added columns
    // come right after the header's last field: a short row is padded to reach it.
    const qsizetype start = out.size();
    const size_t headerCount = targets.size();
    const bool adding = !m_addedTargets.empty();
    const size_t total = adding ? std::max(count, headerCount) : count;
    bool encoded = true;
    bool first = true;
    const auto separate = [&] {
        if (!std::exchange(first, false))
            out.append(delimiter);
    };
    for (size_t f = 0; f < total && encoded; ++f) {
        // Reached only by a row with more fields than the header: the added columns go in before
        // its surplus fields, so they stand under their captions.
        if (adding && f == headerCount) {
            separate();
            if (!(encoded = encodeAdded(group, texts, out)))
                break;
        }
        separate();
        const int target = f < targets.size() ? targets[f] : -1;
        if (f < fields.size()) {
            const TableLayout::Field &field = fields[f];
            // Comparing texts rather than trusting the row's changed state keeps each untouched
            // field's bytes, quoting included, and the fields of ignored columns. A field that
            // differs keeps at least its quotes.
            if (target < 0 || m_layout.fieldText(rowBytes, field) == value(target))
                copy(rowBytes, field.begin, field.end, out);
            else
                encoded = encodeField(value(target), field.quoted, out);
        } else {
            // Past the fields read, the column's usual quoting applies. An ignored column takes
            // the text the source remembers for it, or stays empty when that list is too short.
            const bool quoted = f < m_quotedColumns.size() && m_quotedColumns[f];
            encoded =
                encodeField(target >= 0 ? QStringView(value(target)) : QStringView(other.value(qsizetype(f))),
                            quoted, out);
        }
    }
    // When the row ends with the header's last field, the loop stops before it reaches
    // headerCount, so the added columns are still due. With a larger total they went out inside
    // the loop.
    if (encoded && adding && total == headerCount) {
        separate();
        encoded = encodeAdded(group, texts, out);
    }
    if (!encoded)
        return false;
    // An empty line would be no row at all.
    if (out.size() == start)
        encodeField(QStringView(), true, out);
    return true;
}

bool ModuleTableWriter::appendToUnchanged(const ModuleTableSource &source, qsizetype row, QByteArrayView from,
                                          const TableLayout::Record &record, QByteArray &out) const
{
    // The row's own bytes stay as they are; only the new fields (and the padding a short row
    // needs to reach them) are put in after its last header field.
    QString group;
    QString texts[ModuleTableSource::ColumnCount];
    source.rowTexts(row, group, texts);
    const std::vector<TableLayout::Field> fields = m_layout.fields(from, record);
    const size_t headerCount = m_layout.format().targets.size();
    QByteArray delimiter;
    TableTextCodec::encode(QString(QChar::fromLatin1(m_layout.format().delimiter)), m_encoding, delimiter);
    // With 2 header columns and one added, the row a;b;; has 4 fields and is split after b, giving
    // a;b;x;; with x as the new text.
    if (fields.size() > headerCount) {
        const qsizetype split = fields[headerCount - 1].end;
        copy(from, record.begin, split, out);
        out.append(delimiter);
        if (!encodeAdded(group, texts, out))
            return false;
        copy(from, split, record.end, out);
        return true;
    }
    copy(from, record.begin, record.end, out);
    // Pads a short row: with 3 header columns the row a becomes a;; here, and a;;;x once the added
    // field follows. A row of exactly the header's length skips this.
    for (size_t f = fields.size(); f < headerCount; ++f) {
        out.append(delimiter);
        encodeField(QStringView(), f < m_quotedColumns.size() && m_quotedColumns[f], out);
    }
    out.append(delimiter);
    return encodeAdded(group, texts, out);
}

// Blocks may have reached output before a status other than Done comes back, so whoever receives
// them must be ready to discard them.
ModuleTableWriter::Status ModuleTableWriter::write(const ModuleTableSource &source, const Output &output)
{
    const TableFormat &format = m_layout.format();
    const std::vector<TableLayout::Record> &rows = m_layout.rows();
    QByteArray out;
    out.reserve(FlushBytes + 64 * 1024);
    QByteArray lineEnd;
    TableTextCodec::encode(m_layout.lineEnd(), m_encoding, lineEnd);

    // The mark is measured in the file's encoding, to skip it in the original bytes, but written
    // in the target encoding, which may give it another length.
    const qsizetype markBytes =
        format.byteOrderMark ? TableTextCodec::byteOrderMark(format.encoding).size() : 0;
    if (format.byteOrderMark)
        out.append(TableTextCodec::byteOrderMark(m_encoding));
    // The prefix runs to the first row, so whatever stands around the header, such as a sep= line
    // or empty lines, is kept.
    const qsizetype prefixEnd = rows.empty() ? m_layout.textEnd() : rows.front().begin;
    const bool adding = !m_addedTargets.empty();
    if (adding) {
        QByteArray delimiter;
        TableTextCodec::encode(QString(QChar::fromLatin1(format.delimiter)), m_encoding, delimiter);
        const std::vector<TableLayout::Field> header = m_layout.fields(m_bytes, m_layout.header());
        const bool quoted = !header.empty() && header.front().quoted;
        copy(markBytes, m_layout.header().end, out);
        for (const QString &caption : m_addedCaptions) {
            out.append(delimiter);
            if (!encodeField(caption, quoted, out))
                return Status::NotEncodable;
        }
        copy(m_layout.header().end, prefixEnd, out);
    } else {
        copy(markBytes, prefixEnd, out);
    }
    // False when the file stops right after its header; the first row then needs a line end put
    // before it.
    bool lineEnded = prefixEnd > m_layout.header().end;

    // Windows-1252 is told from UTF-8 only by a byte that UTF-8 cannot read.
    const bool windows1252 = m_encoding == TableFormat::Encoding::Windows1252;
    Utf8Validator validator;
    bool beyondAscii = false;
    // The validator carries its state from block to block, so a sequence split between two blocks
    // is still judged whole. check() stands first in the condition because it must see every
    // block, even once beyondAscii is set.
    const auto hand = [&](QByteArrayView bytes) {
        if (windows1252 && validator.check(bytes) < 0 && !beyondAscii)
            beyondAscii = std::any_of(bytes.begin(), bytes.end(), [](char ch) { return quint8(ch) >= 0x80; });
        return output(bytes);
    };
    const qsizetype rowCount = source.rowCount();
    for (qsizetype row = 0; row < rowCount; ++row) {
        if (!lineEnded)
            out.append(lineEnd);
        const qsizetype fileRow = source.fileRow(row);
        if (fileRow >= 0) {
            const TableLayout::Record &record = rows[size_t(fileRow)];
            const qsizetype spanEnd = m_layout.spanEnd(size_t(fileRow));
            if (!source.isChanged(row) && !adding) {
                copy(record.begin, spanEnd, out);
            } else if (!source.isChanged(row)) {
                if (!appendToUnchanged(source, row, m_bytes, record, out))
                    return Status::NotEncodable;
                copy(record.end, spanEnd, out);
            } else {
                if (!encodeRow(source, row, out))
                    return Status::NotEncodable;
                copy(record.end, spanEnd, out);
            }
            // The file's last row may lack a line end. If it is no longer written last, the next
            // row puts one in front of itself.
            lineEnded = spanEnd > record.end;
        } else {
            // A row of an earlier version of the file, put back as it was, keeps its bytes.
            const QByteArray kept = source.isChanged(row) ? QByteArray() : source.fileBytes(row);
            // The kept bytes hold no line end, so one is added below. For a changed row kept stays
            // empty here, and encodeRow() asks the source for the bytes itself.
            if (!kept.isEmpty() && !adding) {
                copy(kept, 0, kept.size(), out);
            } else if (!kept.isEmpty()) {
                if (!appendToUnchanged(source, row, kept, {0, kept.size()}, out))
                    return Status::NotEncodable;
            } else if (!encodeRow(source, row, out)) {
                return Status::NotEncodable;
            }
            out.append(lineEnd);
            lineEnded = true;
        }
        if (out.size() >= FlushBytes) {
            if (!hand(out))
                return Status::Failed;
            // Empties the buffer but keeps its memory for the next block.
            out.resize(0);
        }
    }
    // Whatever the file holds after its text stays at the end, whichever row is now last.
    copy(m_layout.textEnd(), m_bytes.size(), out);
    if (!hand(out))
        return Status::Failed;
    // Text such as Ã¼ is C3 BC in Windows-1252, which is also valid UTF-8 for ü, so the file would
    // be read back differently. Pure ASCII reads the same either way, and a sequence cut off at
    // the end is no UTF-8.
    if (windows1252 && beyondAscii && validator.check({}) < 0 && !validator.insideSequence())
        return Status::ReadsAsUtf8;
    return Status::Done;
}

// Returns nothing unless the write is Done, so a partial table never gets out; status tells the
// reason. The output here accepts every block, so Failed cannot occur.
QByteArray ModuleTableWriter::toBytes(const ModuleTableSource &source, Status *status)
{
    QByteArray bytes;
    const Status done = write(source, [&bytes](QByteArrayView chunk) {
        bytes.append(chunk);
        return true;
    });
    if (status)
        *status = done;
    return done == Status::Done ? bytes : QByteArray();
}
