// Random tables written the ways users' files come (captions in any order and case, unknown and
// missing columns, every encoding and line end, quoting, "sep=" lines, trailing delimiters, empty
// lines, a final Ctrl-Z), read by the table reader in small chunks and held against the rows they
// were written from and against the plain reference reader. A share of them is damaged a little
// first; then the reader must fail or succeed as the reference does, on the same line.
//
// The reader that splits the bytes and parses the parts on several threads reads every table
// too, in parts of a few bytes, and must read it exactly as the single reader does.
//
// ZARVEL_TABLEFILE_SEED sets the first table's seed (each table has its own, the next number),
// ZARVEL_TABLEFILE_TABLES how many tables a run writes.
#include "moduletable.h"
#include "moduletablereader.h"
#include "paralleltablereader.h"
#include "support/referencetablereader.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <new>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 DefaultSeed = 20090701;
constexpr int ColumnCount = ReferenceTableReader::ColumnCount;

using Groups = std::vector<ReferenceTableReader::Group>;

enum class Encoding
{
    Utf8,
    Utf8Bom,
    Windows1252,
    Utf16Le,
    Utf16Be,
    Utf32Le,
    Utf32Be,
};
constexpr int EncodingCount = 7;

const char *encodingName(Encoding encoding)
{
    static const char *const names[EncodingCount] = {"UTF-8",    "UTF-8 with BOM", "Windows-1252", "UTF-16LE",
                                                     "UTF-16BE", "UTF-32LE",       "UTF-32BE"};
    return names[int(encoding)];
}

qint64 environmentNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

QByteArray toWindows1252(const QString &text)
{
    static const char16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    QByteArray bytes;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += char(u);
            continue;
        }
        const auto *found = std::find(std::begin(high), std::end(high), u);
        if (found == std::end(high))
            qFatal("not a Windows-1252 character: U+%04X", unsigned(u));
        bytes += char(0x80 + (found - std::begin(high)));
    }
    return bytes;
}

QByteArray encode(const QString &text, Encoding encoding)
{
    QByteArray bytes;
    switch (encoding) {
    case Encoding::Utf8:
        return text.toUtf8();
    case Encoding::Utf8Bom:
        return "\xEF\xBB\xBF" + text.toUtf8();
    case Encoding::Windows1252:
        return toWindows1252(text);
    case Encoding::Utf16Le:
    case Encoding::Utf16Be: {
        const bool le = encoding == Encoding::Utf16Le;
        bytes = le ? "\xFF\xFE" : "\xFE\xFF";
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            bytes += le ? char(u & 0xFF) : char(u >> 8);
            bytes += le ? char(u >> 8) : char(u & 0xFF);
        }
        return bytes;
    }
    case Encoding::Utf32Le:
    case Encoding::Utf32Be: {
        const bool le = encoding == Encoding::Utf32Le;
        bytes = le ? QByteArray("\xFF\xFE\x00\x00", 4) : QByteArray("\x00\x00\xFE\xFF", 4);
        for (const char32_t u : text.toUcs4()) {
            for (int k = 0; k < 4; ++k)
                bytes += char(u >> (8 * (le ? k : 3 - k)));
        }
        return bytes;
    }
    }
    return bytes;
}

QString escaped(QByteArrayView bytes)
{
    QString out;
    for (const char ch : bytes) {
        const auto b = quint8(ch);
        if (b >= 0x20 && b < 0x7F && b != '\\')
            out += QLatin1Char(char(b));
        else
            out += u"\\x"_s + QString::number(b, 16).rightJustified(2, u'0');
    }
    return out;
}

struct Table
{
    QByteArray bytes;
    Groups groups; // the rows the bytes were written from
    QString how;   // the encoding, delimiter and line ends, for a failure message
};

// One random table and the rows it holds, from a seed.
class TableGenerator
{
public:
    explicit TableGenerator(quint64 seed) : m_rng(seed) {}

    Table generate();
    QByteArray damage(QByteArray bytes);

private:
    int below(int n) { return int(m_rng.bounded(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T, size_t N> const T &pick(const T (&items)[N]) { return items[below(int(N))]; }

    QString text();
    QString caption(const QString &name);
    QString field(const QString &text, bool header);
    QString lineEnd();

    QRandomGenerator m_rng;
    Encoding m_encoding = Encoding::Utf8;
    QChar m_delimiter = u';';
    int m_lineEnds = 0; // LF, CRLF, CR, mixed
    int m_quoting = 0;  // as needed, often, always
};

QString TableGenerator::text()
{
    static const QString ascii[] = {u"Adressbuch"_s, u"01.10.2008"_s, u"70"_s, u"Verwaltung"_s,
                                    u"x"_s,          u"Modul 7"_s,    u" "_s,  u"a b"_s};
    static const QString special[] = {u";"_s,    u","_s,  u"\t"_s,   u"\""_s,
                                      u"\"\""_s, u"\n"_s, u"\r\n"_s, u"\r"_s};
    static const QString windows1252[] = {u"Müller"_s, u"Größe"_s, u"€"_s,
                                          u"Šala"_s,   u"…"_s,     u"naïve – ja"_s};
    static const QString unicode[] = {u"Ωμέγα"_s, u"日本語"_s, u"\U0001F600"_s, u"Ā"_s, u"\u2028"_s};
    const bool wide = m_encoding != Encoding::Windows1252;
    QString out;
    if (wide && chance(3))
        out += QChar(0xFEFF); // kept: only the file's own mark is dropped
    const int pieces = below(4);
    for (int k = 0; k < pieces; ++k) {
        switch (below(wide ? 4 : 3)) {
        case 0:
            out += pick(ascii);
            break;
        case 1:
            out += pick(special);
            break;
        case 2:
            out += pick(windows1252);
            break;
        default:
            out += pick(unicode);
            break;
        }
    }
    return out;
}

QString TableGenerator::caption(const QString &name)
{
    QString out;
    for (const QChar c : name)
        out += chance(50) ? c.toUpper() : c.toLower();
    if (chance(15))
        out.prepend(u' ');
    if (chance(15))
        out.append(u"  "_s);
    return out;
}

// The text as a field: quoted where it must be, and more often as the table's quoting says; a
// quoted field sometimes ends its quote early, the rest following it as it stands.
QString TableGenerator::field(const QString &text, bool header)
{
    const bool must =
        text.startsWith(u'"') || text.contains(m_delimiter) || text.contains(u'\n') || text.contains(u'\r') ||
        (header &&
         (text.contains(u';') || text.contains(u',') || text.contains(u'\t') || text.contains(u'"')));
    if (!must && (m_quoting == 0 || (m_quoting == 1 && chance(60))))
        return text;
    qsizetype split = text.size();
    if (!header && chance(20)) {
        split = below(int(text.size()) + 1);
        const QStringView rest = QStringView(text).sliced(split);
        if (rest.startsWith(u'"') || rest.contains(m_delimiter) || rest.contains(u'\n') ||
            rest.contains(u'\r') || (split < text.size() && text.at(split).isLowSurrogate()))
            split = text.size();
    }
    QString quoted = text.first(split);
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"' + text.sliced(split);
}

QString TableGenerator::lineEnd()
{
    static const QString ends[] = {u"\n"_s, u"\r\n"_s, u"\r"_s};
    return m_lineEnds < 3 ? ends[m_lineEnds] : pick(ends);
}

Table TableGenerator::generate()
{
    Table table;
    m_encoding = Encoding(below(EncodingCount));
    m_lineEnds = below(4);
    m_quoting = below(3);
    static const QChar delimiters[] = {u';', u',', u'\t'};
    m_delimiter = pick(delimiters);
    const bool sepLine = chance(20);

    // The header: some of the captions, unknown columns, now and then a caption twice.
    static const QString captions[] = {u"Module"_s,  u"Gestartet"_s,    u"Fortschritt"_s, u"Fertig bis"_s,
                                       u"Fertig?"_s, u"Beschreibung"_s, u"Produkt"_s};
    static const QString unknown[] = {u"Extra"_s, u"Notiz"_s,        u""_s,
                                      u"Menge"_s, u"Spalte, lang"_s, u"Preis;netto"_s};
    std::vector<int> targets; // per header field: data column, ColumnCount for the group, -1
    for (int k = 0; k <= ColumnCount; ++k) {
        if (chance(65))
            targets.push_back(k);
    }
    if (targets.empty())
        targets.push_back(below(ColumnCount + 1));
    for (int k = below(3); k > 0; --k)
        targets.push_back(-1);
    std::shuffle(targets.begin(), targets.end(), m_rng);
    if (chance(10))
        targets.push_back(-2 - targets.front()); // a caption again: ignored, the first one counts
    QStringList names;
    for (const int target : targets) {
        if (target >= 0)
            names.append(caption(captions[target]));
        else if (target == -1)
            names.append(pick(unknown));
        else
            names.append(caption(captions[-2 - target]));
    }
    // Read without a "sep=" line, a header of one field is read with the semicolon.
    if (!sepLine && targets.size() == 1)
        m_delimiter = u';';

    // Rows in a few groups; texts of the columns the header has not stay empty.
    static const QString products[] = {u"Alpha"_s, u"Beta"_s, u""_s, u"Gamma Ω"_s, u"Größe"_s};
    const int groupCount = 1 + below(3);
    QString groupNames[3];
    for (QString &name : groupNames) {
        name = pick(products);
        if (m_encoding == Encoding::Windows1252)
            name.replace(u"Ω"_s, u"O"_s);
    }
    struct Row
    {
        QString group;
        ReferenceTableReader::Texts texts;
        QStringList fields;
    };
    std::vector<Row> rows(size_t(below(8)));
    const auto hasColumn = [&](int column) {
        return std::find(targets.begin(), targets.end(), column) != targets.end();
    };
    for (Row &row : rows) {
        if (hasColumn(ColumnCount))
            row.group = groupNames[below(groupCount)];
        for (int column = 0; column < ColumnCount; ++column) {
            if (hasColumn(column))
                row.texts[size_t(column)] = text();
        }
    }
    // A Windows-1252 file must show it is not UTF-8: "ö" before an ASCII character never is.
    if (m_encoding == Encoding::Windows1252) {
        std::vector<int> present;
        for (int column = 0; column < ColumnCount; ++column) {
            if (hasColumn(column))
                present.push_back(column);
        }
        if (!rows.empty() && !present.empty() && chance(70)) {
            Row &row = rows[size_t(below(int(rows.size())))];
            row.texts[size_t(present[size_t(below(int(present.size())))])] += u"ö!"_s;
        } else {
            const auto at = qsizetype(below(int(targets.size()) + 1));
            targets.insert(targets.begin() + at, -1);
            names.insert(at, u"Größe!"_s);
        }
    }

    // Fields: unknown and repeated columns get texts of their own, trailing empty fields may be
    // left out, and trailing delimiters added.
    QStringList records;
    QStringList header;
    for (const QString &name : names)
        header.append(field(name, true));
    if (chance(10))
        header.append(QString()); // a trailing delimiter: a column without a name
    records.append(header.join(m_delimiter));
    for (Row &row : rows) {
        QStringList values;
        for (const int target : targets)
            values.append(target == ColumnCount ? row.group
                          : target >= 0         ? row.texts[size_t(target)]
                                                : text());
        qsizetype keep = values.size();
        if (chance(30)) {
            while (keep > 1 && values.at(keep - 1).isEmpty() && chance(70))
                --keep;
        }
        QStringList fields;
        for (qsizetype k = 0; k < keep; ++k)
            fields.append(field(values.at(k), false));
        for (int k = chance(15) ? 1 + below(2) : 0; k > 0; --k)
            fields.append(QString());
        QString record = fields.join(m_delimiter);
        if (record.isEmpty())
            record = u"\"\""_s; // an empty line would be no row
        records.append(record);
    }

    QString text;
    if (sepLine) {
        text += (chance(50) ? u"sep="_s : u"SeP="_s) + m_delimiter + lineEnd();
    }
    for (qsizetype k = 0; k < records.size(); ++k) {
        if (!(sepLine && k == 0)) {
            for (int empty = chance(15) ? 1 + below(2) : 0; empty > 0; --empty)
                text += lineEnd();
        }
        text += records.at(k);
        if (k + 1 < records.size() || chance(70))
            text += lineEnd();
    }
    if (chance(10))
        text += QChar(0x1A);
    table.bytes = encode(text, m_encoding);

    for (const Row &row : rows) {
        auto found = std::find_if(
            table.groups.begin(), table.groups.end(),
            [&](const ReferenceTableReader::Group &group) { return group.caption == row.group; });
        if (found == table.groups.end()) {
            table.groups.push_back(ReferenceTableReader::Group{row.group, {}});
            found = table.groups.end() - 1;
        }
        found->rows.push_back(row.texts);
    }
    static const char *const lineEndNames[] = {"LF", "CRLF", "CR", "mixed line ends"};
    table.how = u"%1, delimiter %2%3, %4, quoting %5"_s.arg(QLatin1StringView(encodingName(m_encoding)))
                    .arg(escaped(QString(m_delimiter).toLatin1()), sepLine ? u" (sep line)"_s : QString())
                    .arg(QLatin1StringView(lineEndNames[m_lineEnds]))
                    .arg(m_quoting);
    return table;
}

// A byte put in, taken out or changed, the bytes the reader's rules care about most often.
QByteArray TableGenerator::damage(QByteArray bytes)
{
    static const char likely[] = {'\0', '\x1A', '\x7F', '\x81', '"',    ';',
                                  ',',  '\t',   '\r',   '\n',   '\xE4', '\xFF'};
    const qsizetype at = bytes.isEmpty() ? 0 : below(int(bytes.size()));
    const char byte = chance(80) ? pick(likely) : char(below(256));
    switch (bytes.isEmpty() ? 0 : below(3)) {
    case 0:
        bytes.insert(at, byte);
        break;
    case 1:
        bytes.remove(at, 1);
        break;
    default:
        bytes[at] = byte;
        break;
    }
    return bytes;
}

QString differenceOf(const Groups &want, const Groups &have)
{
    if (want.size() != have.size())
        return u"%1 groups, not %2"_s.arg(have.size()).arg(want.size());
    for (size_t g = 0; g < want.size(); ++g) {
        if (want[g].caption != have[g].caption)
            return u"group %1 is \"%2\", not \"%3\""_s.arg(g).arg(have[g].caption, want[g].caption);
        if (want[g].rows.size() != have[g].rows.size())
            return u"group %1 has %2 rows, not %3"_s.arg(g).arg(have[g].rows.size()).arg(want[g].rows.size());
        for (size_t r = 0; r < want[g].rows.size(); ++r) {
            for (size_t column = 0; column < size_t(ColumnCount); ++column) {
                const QString &wanted = want[g].rows[r][column], &got = have[g].rows[r][column];
                if (wanted != got)
                    return u"group %1, row %2, column %3 is \"%4\", not \"%5\""_s.arg(g)
                        .arg(r)
                        .arg(column)
                        .arg(escaped(got.toUtf8()), escaped(wanted.toUtf8()));
            }
        }
    }
    return QString();
}

// Where two reads differ, empty when they give the same groups and rows in the same order.
QString tableDifference(const ModuleTable &want, const ModuleTable &have)
{
    if (want.rowCount() != have.rowCount())
        return u"%1 rows instead of %2"_s.arg(have.rowCount()).arg(want.rowCount());
    if (want.groups().size() != have.groups().size())
        return u"%1 groups instead of %2"_s.arg(have.groups().size()).arg(want.groups().size());
    for (size_t g = 0; g < want.groups().size(); ++g) {
        if (want.groups()[g].caption != have.groups()[g].caption ||
            want.groups()[g].rows != have.groups()[g].rows)
            return u"group %1 differs"_s.arg(g);
    }
    for (qsizetype row = 0; row < want.rowCount(); ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            if (want.text(row, column) != have.text(row, column))
                return u"row %1, column %2: \"%3\" instead of \"%4\""_s.arg(row).arg(column).arg(
                    have.text(row, column), want.text(row, column));
        }
    }
    return QString();
}

// The parallel reader's read of bytes against the single reader's: the same outcome, the same
// message, the same rows, whether the parts are joined whole or handed over row by row. Empty
// when they agree.
QString parallelDifference(QByteArrayView bytes, int threads, qsizetype partBytes, bool *inParts = nullptr,
                           bool joined = true)
{
    ModuleTable single, parallel;
    parallel.setTakesParts(joined);
    ModuleTableReader singleReader;
    ParallelTableReader parallelReader;
    parallelReader.setThreads(threads);
    parallelReader.setPartBytes(partBytes);
    const auto singleStatus = singleReader.readBytes(bytes, single, u"table.csv"_s);
    const auto parallelStatus = parallelReader.readBytes(bytes, parallel, u"table.csv"_s);
    if (inParts)
        *inParts = parallelReader.readInParts();
    if (singleStatus != parallelStatus)
        return u"the parallel reader ends %1, the single one %2"_s.arg(int(parallelStatus))
            .arg(int(singleStatus));
    if (singleStatus != ModuleTableReader::Status::Done) {
        if (singleReader.error().message() != parallelReader.error().message())
            return u"the parallel reader finds \"%1\", the single one \"%2\""_s.arg(
                parallelReader.error().message(), singleReader.error().message());
        return parallel.rowCount() == 0 ? QString() : u"rows left after a failure"_s;
    }
    const TableFormat a = singleReader.format(), b = parallelReader.format();
    if (a.encoding != b.encoding || a.delimiter != b.delimiter || a.byteOrderMark != b.byteOrderMark ||
        a.targets != b.targets)
        return u"the format differs"_s;
    return tableDifference(single, parallel);
}

} // namespace

class TestTableFileRandom : public QObject
{
    Q_OBJECT

private slots:
    void randomTablesReadAsWrittenAndAsTheReferenceReadsThem();
    void hardFilesReadAlikeInChunksWholeAndByTheReference_data();
    void hardFilesReadAlikeInChunksWholeAndByTheReference();
    void splitFilesReadAsByTheSingleReader_data();
    void splitFilesReadAsByTheSingleReader();
    void splitReadProgressGoesForwardAndCancels_data();
    void splitReadProgressGoesForwardAndCancels();
    void splitReadOfArrivingBytes_data();
    void splitReadOfArrivingBytes();
    void aPartThatThrowsEndsTheReadWithItsException();
};

namespace {

// A header and count rows made by row, joined.
QByteArray rows(const QByteArray &header, int count, const std::function<QByteArray(int)> &row)
{
    QByteArray bytes = header;
    for (int i = 0; i < count; ++i)
        bytes += row(i);
    return bytes;
}

} // namespace

void TestTableFileRandom::randomTablesReadAsWrittenAndAsTheReferenceReadsThem()
{
    const auto firstSeed = quint64(environmentNumber("ZARVEL_TABLEFILE_SEED", qint64(DefaultSeed)));
    const qint64 tables = environmentNumber("ZARVEL_TABLEFILE_TABLES", 10000);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"table.csv"_s);
    int damaged = 0, failed = 0, fromFile = 0, readInParts = 0;
    for (qint64 n = 0; n < tables; ++n) {
        const quint64 seed = firstSeed + quint64(n);
        TableGenerator generator(seed);
        Table table = generator.generate();
        const bool damage = n % 5 == 4;
        if (damage) {
            table.bytes = generator.damage(table.bytes);
            ++damaged;
        }
        const auto where = [&](const QString &what) {
            return u"table seed %1 (ZARVEL_TABLEFILE_SEED=%1 ZARVEL_TABLEFILE_TABLES=1 replays it), %2%3: "
                   u"%4\n"
                   "bytes: %5"_s.arg(seed)
                       .arg(table.how, damage ? u", damaged"_s : QString(), what, escaped(table.bytes))
                       .toUtf8();
        };
        const auto referenceError = [](const ReferenceTableReader::Result &result) {
            return u"%1 in line %2"_s.arg(QLatin1StringView(ReferenceTableReader::errorName(result.error)))
                .arg(result.line);
        };

        const ReferenceTableReader::Result reference = ReferenceTableReader::read(table.bytes);
        const bool referenceDone = reference.error == ReferenceTableReader::Error::None;
        if (!damage) {
            if (!referenceDone)
                QFAIL(where(u"the reference finds "_s + referenceError(reference)).constData());
            if (const QString wrong = differenceOf(table.groups, reference.groups); !wrong.isEmpty())
                QFAIL(where(u"the reference reads "_s + wrong).constData());
        }

        ModuleTable read;
        ModuleTableReader reader;
        ModuleTableReader::Status status;
        // Every fourth table goes through a file, in chunks of a few bytes, so that line ends,
        // characters and quotes fall across chunk borders.
        if (n % 4 == 1) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(table.bytes), table.bytes.size());
            file.close();
            reader.setChunkBytes(1 + qsizetype(seed % 16));
            status = reader.read(path, read);
            ++fromFile;
        } else {
            status = reader.readBytes(table.bytes, read, u"table.csv"_s);
        }
        bool inParts = false;
        if (const QString wrong = parallelDifference(table.bytes, 1 + int(seed % 4), 1 + qsizetype(seed % 48),
                                                     &inParts, seed % 3 != 0);
            !wrong.isEmpty())
            QFAIL(where(wrong).constData());
        readInParts += inParts;
        if (referenceDone) {
            if (status != ModuleTableReader::Status::Done)
                QFAIL(where(u"the reader fails: "_s + reader.error().message()).constData());
            if (const QString wrong = ReferenceTableReader::difference(reference, read); !wrong.isEmpty())
                QFAIL(where(u"against the reference: "_s + wrong).constData());
            continue;
        }
        ++failed;
        if (status != ModuleTableReader::Status::Failed)
            QFAIL(where(u"the reader reads it, the reference finds "_s + referenceError(reference))
                      .constData());
        if (reader.error().line != reference.line)
            QFAIL(where(u"the reference finds %1, the reader: %2"_s.arg(referenceError(reference),
                                                                        reader.error().message()))
                      .constData());
        QCOMPARE(read.rowCount(), 0);
    }
    qInfo("%lld tables from seed %llu: %d damaged, %d of them bad, %d read from a file, %d read in parts",
          tables, firstSeed, damaged, failed, fromFile, readInParts);
    // Wide text, one thread and lone CRs go to the single reader; of the rest, the good tables
    // must mostly go by the parts, not be read again.
    if (tables >= 100)
        QVERIFY2(readInParts > tables / 20, qPrintable(u"only %1 read in parts"_s.arg(readInParts)));
}

// Lines at the 1 MiB bound, which random tables of a few rows never reach, and faults inside a
// header line that has not ended when the file shows another fault: read in chunks, whole and
// by the reference, the outcome and the error's line are the same.
void TestTableFileRandom::hardFilesReadAlikeInChunksWholeAndByTheReference_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("chunkBytes");
    const qsizetype max = ReferenceTableReader::MaxLineBytes;
    const QByteArray full(max, 'x');
    QTest::newRow("a line of the bound, CRLF, BOM") << "\xEF\xBB\xBFModule\n" + full + "\r\n" << qsizetype(7);
    QTest::newRow("a line of the bound, a lone CR") << "Module\n" + full + "\r" << qsizetype(64);
    QTest::newRow("a line a byte past the bound") << "Module\n" + full + "x\n" << qsizetype(64);
    QTest::newRow("quoted line breaks at the bound")
        << "Module\n\"" + QByteArray(max - 5, 'x') + "\r\nx\"\r\n"
        << qsizetype(5);
    // A fault before the bound is the one refused, also inside a header line that passes it.
    QTest::newRow("a NUL early in a long quoted header, byte by byte")
        << QByteArray("\"\0x;Q\n", 6) + QByteArray(max + 4, 'x') + QByteArray("\n\n\0d\"x;Q\n", 10)
        << qsizetype(1);
    QTest::newRow("a control byte on the second line of a long quoted header")
        << "\"a\n\x01" + QByteArray(max + 1, 'x') << qsizetype(64);
    // The bound is on the file's bytes: in UTF-16 a CJK character takes two of them.
    QTest::newRow("a UTF-16 line of 800 000 bytes")
        << QByteArray("\xFF\xFEM\0o\0d\0u\0l\0e\0\n\0", 16) + QByteArray("\xE5\x65").repeated(400000)
        << qsizetype(64);
    QTest::newRow("a NUL in an open quoted UTF-16 header, the file ending mid-character")
        << QByteArray("\xFF\xFE\"\0\0\0\n\0A", 9) << qsizetype(64);
}

void TestTableFileRandom::hardFilesReadAlikeInChunksWholeAndByTheReference()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, chunkBytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"bound.csv"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
    file.close();

    ModuleTable inChunks, whole;
    ModuleTableReader chunkReader, wholeReader;
    chunkReader.setChunkBytes(chunkBytes);
    const auto chunkStatus = chunkReader.read(path, inChunks);
    const auto wholeStatus = wholeReader.readBytes(bytes, whole, path);
    const ReferenceTableReader::Result reference = ReferenceTableReader::read(bytes);
    const auto outcome = [](ModuleTableReader::Status status, const ModuleTableReader &reader) {
        return status == ModuleTableReader::Status::Done ? u"read"_s : reader.error().message();
    };
    QCOMPARE(outcome(chunkStatus, chunkReader), outcome(wholeStatus, wholeReader));
    if (reference.error == ReferenceTableReader::Error::None) {
        QVERIFY2(wholeStatus == ModuleTableReader::Status::Done, qPrintable(wholeReader.error().message()));
        QCOMPARE(ReferenceTableReader::difference(reference, whole), QString());
    } else {
        QVERIFY2(wholeStatus == ModuleTableReader::Status::Failed,
                 ReferenceTableReader::errorName(reference.error));
        QVERIFY2(wholeReader.error().line == reference.line,
                 qPrintable(u"the reference finds %1 in line %2, the reader: %3"_s
                                .arg(QLatin1StringView(ReferenceTableReader::errorName(reference.error)))
                                .arg(reference.line)
                                .arg(wholeReader.error().message())));
    }
}

// Files whose split points fall where a split goes wrong: inside quoted line breaks, between CR
// and LF, beside a quote the count misreads, before a bad line or a byte that is no UTF-8.
void TestTableFileRandom::splitFilesReadAsByTheSingleReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("partBytes");
    QTest::addColumn<int>("inParts"); // 1 by the parts, 0 read again, -1 either
    const QByteArray header = "Module;Beschreibung;Produkt\n";
    const auto n = [](int i) { return QByteArray::number(i); };
    QTest::newRow("quoted line breaks and quotes") << rows(header, 300, [&](int i) {
        return "m" + n(i) + ";\"a\nb;\"\"c\"\"\r\n\";P" + n(i % 7) + "\n";
    }) << qsizetype(11) << 1;
    QTest::newRow("CRLF and empty lines")
        << rows(header, 300, [&](int i) { return "m" + n(i) + ";x\r\n\r\n"; }) << qsizetype(5) << 1;
    QTest::newRow("a quote inside an unquoted field")
        << rows(header, 300, [&](int i) { return "m" + n(i) + (i % 3 ? ";x\n" : ";a\"b\n"); }) << qsizetype(9)
        << -1;
    QTest::newRow("a control byte in a late part")
        << rows(header, 300, [&](int i) { return "m" + n(i) + (i == 250 ? ";\x01\n" : ";x\n"); })
        << qsizetype(16) << 0;
    QTest::newRow("a field beyond the header's in a late part")
        << rows(header, 300, [&](int i) { return "m" + n(i) + (i == 260 ? ";x;P;extra\n" : ";x;P\n"); })
        << qsizetype(16) << 0;
    QTest::newRow("a quote that never closes in the last part")
        << rows(header, 300, [&](int i) { return "m" + n(i) + (i == 299 ? ";\"x\n" : ";x\n"); })
        << qsizetype(16) << 0;
    // Found not to be UTF-8 by a late part: read again in parts as Windows-1252.
    QTest::newRow("a late byte that is no UTF-8")
        << rows(header, 300, [&](int i) { return "m\xC3\xA4" + n(i) + (i == 280 ? ";\xE4\n" : ";x\n"); })
        << qsizetype(16) << 1;
    QTest::newRow("a BOM and a late byte that is no UTF-8") << rows("\xEF\xBB\xBF" + header, 300, [&](int i) {
        return "m\xC3\xA4" + n(i) + (i == 200 ? ";\x80\n" : ";x\n");
    }) << qsizetype(16) << 1;
    // Bytes Windows-1252 leaves undefined: an early one that is part of UTF-8, or one in the part
    // that breaks UTF-8, refuse the file as the single reader words it.
    QTest::newRow("an early byte undefined in Windows-1252, a late one no UTF-8")
        << rows(header, 300,
                [&](int i) {
                    return "m" + n(i) + (i == 20 ? ";\xC3\x81\n" : i == 270 ? ";\xE4\n" : ";x\n");
                })
        << qsizetype(16) << 0;
    QTest::newRow("a late byte undefined in Windows-1252")
        << rows(header, 300, [&](int i) { return "m" + n(i) + (i == 270 ? ";\xE4\x8D\n" : ";x\n"); })
        << qsizetype(16) << 0;
    QTest::newRow("Windows-1252 from the first line")
        << rows("Module;Beschr\xE4nkung\n", 300, [&](int i) { return "m\xE4" + n(i) + ";x\x80\n"; })
        << qsizetype(16) << 1;
    QTest::newRow("a BOM, a sep line, a Ctrl-Z at the end")
        << rows("\xEF\xBB\xBFsep=,\nModule,Produkt\n", 300, [&](int i) { return "m" + n(i) + ",P\n"; }) +
               "\x1A"
        << qsizetype(16) << 1;
    QTest::newRow("a header longer than the first part")
        << rows("Module;" + QByteArray(200, 'h') + "\n", 100, [&](int i) { return "m" + n(i) + ";x\n"; })
        << qsizetype(16) << 1;
    QTest::newRow("lone CRs") << rows("Module;Beschreibung\r", 300, [&](int i) {
        return "m" + n(i) + ";x\r";
    }) << qsizetype(16) << 0;
}

void TestTableFileRandom::splitFilesReadAsByTheSingleReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, partBytes);
    QFETCH(int, inParts);
    for (const int threads : {2, 5}) {
        bool parts = false;
        const QString wrong = parallelDifference(bytes, threads, partBytes, &parts, threads == 5);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (inParts >= 0)
            QCOMPARE(parts, inParts == 1);
    }
}

// The bar moves forward only, up to the whole, also when a bad line sends the file to the single
// reader after rows went to the sink; Cancel stops the read and leaves no rows.
void TestTableFileRandom::splitReadProgressGoesForwardAndCancels_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("cancelAt"); // the call that cancels, 0 for none
    QTest::addColumn<ModuleTableReader::Status>("status");
    const auto row = [](int i) { return "m" + QByteArray::number(i) + ";x\n"; };
    const QByteArray good = rows("Module;Beschreibung\n", 2000, row);
    QTest::newRow("read") << good << 0 << ModuleTableReader::Status::Done;
    QTest::newRow("cancelled") << good << 3 << ModuleTableReader::Status::Cancelled;
    QTest::newRow("a late bad line") << good + "m;\x02\n" << 0 << ModuleTableReader::Status::Failed;
    QTest::newRow("cancelled after a late bad line") << good + "m;\x02\n"
                                                     << 40 << ModuleTableReader::Status::Cancelled;
}

void TestTableFileRandom::splitReadProgressGoesForwardAndCancels()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, cancelAt);
    QFETCH(ModuleTableReader::Status, status);
    ModuleTable table;
    ParallelTableReader reader;
    reader.setThreads(4);
    reader.setPartBytes(256);
    std::vector<qint64> seen;
    const auto got = reader.readBytes(bytes, table, u"table.csv"_s, [&](qint64 read, qint64 total) {
        if (total != bytes.size())
            return false;
        seen.push_back(read);
        return int(seen.size()) != cancelAt;
    });
    QCOMPARE(got, status);
    QVERIFY(!seen.empty());
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
    QVERIFY(seen.back() <= bytes.size());
    if (status == ModuleTableReader::Status::Done)
        QCOMPARE(seen.back(), bytes.size());
    if (cancelAt > 0)
        QCOMPARE(int(seen.size()), cancelAt);
    if (status != ModuleTableReader::Status::Done)
        QCOMPARE(table.rowCount(), 0);
}

// Bytes still arriving: the rows are those of the whole read, whatever steps the bytes come in;
// an input that ends short fails and leaves no rows; Cancel answers while bytes are awaited.
void TestTableFileRandom::splitReadOfArrivingBytes_data()
{
    QTest::addColumn<qsizetype>("step");    // bytes more at each look
    QTest::addColumn<qsizetype>("stallAt"); // no bytes past this; -1: they all come
    QTest::addColumn<bool>("endsShort");    // at the stall the input ends, else Cancel comes
    QTest::newRow("in steps of a few bytes") << qsizetype(7) << qsizetype(-1) << false;
    QTest::newRow("in steps of several parts") << qsizetype(5000) << qsizetype(-1) << false;
    QTest::newRow("ending short after the header's part") << qsizetype(300) << qsizetype(9000) << true;
    QTest::newRow("ending short before the header's part ends") << qsizetype(300) << qsizetype(100) << true;
    QTest::newRow("cancelled while waiting") << qsizetype(300) << qsizetype(9000) << false;
}

void TestTableFileRandom::splitReadOfArrivingBytes()
{
    QFETCH(qsizetype, step);
    QFETCH(qsizetype, stallAt);
    QFETCH(bool, endsShort);
    const QByteArray bytes = rows("Module;Beschreibung;Produkt\n", 3000, [](int i) {
        return "m\xC3\xA4" + QByteArray::number(i) + ";\"x\ny\";P" + QByteArray::number(i / 700) + "\n";
    });
    ModuleTable single;
    QCOMPARE(ModuleTableReader().readBytes(bytes, single), ModuleTableReader::Status::Done);

    ModuleTable table;
    ParallelTableReader reader;
    reader.setThreads(4);
    reader.setPartBytes(512);
    qsizetype given = 0;
    const auto arrival = [&](qsizetype want) -> qsizetype {
        if (want <= given)
            return given;
        const qsizetype until = stallAt < 0 ? bytes.size() : stallAt;
        if (given >= until && endsShort)
            return -1;
        given = std::min(until, given + step);
        return given;
    };
    int looks = 0;
    const auto status = reader.readBytes(
        bytes, table, u"table.csv"_s,
        [&](qint64 read, qint64) {
            if (read > given)
                return false; // rows of bytes not there yet
            return ++looks < 200 || stallAt < 0 || endsShort;
        },
        arrival);
    if (stallAt < 0) {
        QCOMPARE(status, ModuleTableReader::Status::Done);
        QVERIFY(reader.readInParts());
        QCOMPARE(tableDifference(single, table), QString());
    } else {
        QCOMPARE(status,
                 endsShort ? ModuleTableReader::Status::Failed : ModuleTableReader::Status::Cancelled);
        QCOMPARE(table.rowCount(), 0);
        if (endsShort)
            QVERIFY2(reader.error().message().contains(u"kürzer"_s), qPrintable(reader.error().message()));
    }
}

// A part's sink that runs out of memory on a worker: the read ends by throwing that on the
// calling thread, as the single reader would, with every thread stopped, instead of ending the
// program.
void TestTableFileRandom::aPartThatThrowsEndsTheReadWithItsException()
{
    struct Exhausted : ModuleTable
    {
        void appendRow(QStringView group, const QStringView (&texts)[ColumnCount]) override
        {
            if (rowCount() == 3)
                throw std::bad_alloc();
            ModuleTable::appendRow(group, texts);
        }
    };
    struct Table : ModuleTable
    {
        int parts = 0;
        std::unique_ptr<ModuleTableSink> newPart() override
        {
            // The head part and a few more read, then one that throws.
            return ++parts == 4 ? std::make_unique<Exhausted>() : ModuleTable::newPart();
        }
    };
    const QByteArray bytes =
        rows("Module;Beschreibung\n", 3000, [](int i) { return "m" + QByteArray::number(i) + ";x\n"; });
    Table table;
    ParallelTableReader reader;
    reader.setThreads(3);
    reader.setPartBytes(512);
    QVERIFY_THROWS_EXCEPTION(std::bad_alloc, reader.readBytes(bytes, table, u"table.csv"_s));
    QVERIFY(table.parts >= 4);
}

QTEST_GUILESS_MAIN(TestTableFileRandom)
#include "tst_tablefilerandom.moc"
