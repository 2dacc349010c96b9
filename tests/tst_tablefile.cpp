#include "moduletable.h"
#include "moduletablereader.h"
#include "sampletable.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The table as one text: a line per group, its rows after it, texts joined by '/'.
QString dump(const ModuleTable &table)
{
    QString text;
    for (const ModuleTable::Group &group : table.groups()) {
        text += u'[' + group.caption + u"]\n"_s;
        for (const qsizetype row : group.rows) {
            QStringList texts;
            for (int column = 0; column < ModuleTable::ColumnCount; ++column)
                texts.append(table.text(row, column).toString());
            text += texts.join(u'/') + u'\n';
        }
    }
    return text;
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

} // namespace

class TestTableFile : public QObject
{
    Q_OBJECT

private slots:
    void goodFiles_data();
    void goodFiles();
    void badBytes_data();
    void badBytes();
    void fileReadAcrossChunksMatchesBytes();
    void fileFoundNotUtf8LateIsReadAgainAsWindows1252_data();
    void fileFoundNotUtf8LateIsReadAgainAsWindows1252();
    void longSingleLineIsRefusedEarly();
    void filesThatAreNoTables();
    void noPermission();
    void shrinkingFile();
    void cancelLeavesNoRows();
    void sampleRowsAreDistinctGroupedAndRepeatable();
};

void TestTableFile::goodFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");

    const QString oneRow = u"[A]\nAdressbuch/01.10.2008/70/01.07.2009/0/Verwaltung\n"_s;
    QTest::newRow("semicolon") << QByteArray(
                                      "Produkt;Module;Gestartet;Fortschritt;Fertig bis;Fertig?;Beschreibung\n"
                                      "A;Adressbuch;01.10.2008;70;01.07.2009;0;Verwaltung\n")
                               << oneRow;
    QTest::newRow("comma, CRLF, no last line end")
        << QByteArray("Produkt,Module,Gestartet,Fortschritt,Fertig bis,Fertig?,Beschreibung\r\n"
                      "A,Adressbuch,01.10.2008,70,01.07.2009,0,Verwaltung")
        << oneRow;
    QTest::newRow("tab, BOM") << QByteArray(
                                     "\xEF\xBB\xBFProdukt\tModule\tGestartet\tFortschritt\tFertig bis\t"
                                     "Fertig?\tBeschreibung\nA\tAdressbuch\t01.10.2008\t70\t01.07.2009\t0\t"
                                     "Verwaltung\n")
                              << oneRow;
    // A comma in the semicolon header's quoted name does not make it a comma table.
    QTest::newRow("quoting") << QByteArray("Module;\"Beschreibung, lang\";Beschreibung;Produkt\r\n"
                                           "\"a;b\";x;\"sagt \"\"hallo\"\"\r\nzweite Zeile\";\"P\"\n")
                             << u"[P]\na;b/////sagt \"hallo\"\r\nzweite Zeile\n"_s;
    QTest::newRow("order, unknown and missing columns, case")
        << QByteArray("beschreibung;Extra;MODULE\nd1;x;m1\nd2;y;m2\n") << u"[]\nm1/////d1\nm2/////d2\n"_s;
    QTest::newRow("groups in first-seen order, short rows, empty lines")
        << QByteArray("Produkt;Module;Fortschritt\nB;b1;1\n\nA;a1\r\n\r\nB;b2;3\n")
        << u"[B]\nb1//1///\nb2//3///\n[A]\na1/////\n"_s;
    QTest::newRow("UTF-8") << QByteArray("Module;Produkt\nM\xC3\xBCller \xE2\x82\xAC;\xC3\x84\n")
                           << u"[Ä]\nMüller €/////\n"_s;
    // Not UTF-8: every row is read as Windows-1252, the rows before the first such byte too.
    QTest::newRow("Windows-1252") << QByteArray("Module;Produkt\n\xC3\xA4;1\nM\xFCller \x80;\x8A\n")
                                  << u"[1]\nÃ¤/////\n[Š]\nMüller €/////\n"_s;
    QTest::newRow("header only") << QByteArray("Module;Produkt\r\n") << QString();
}

void TestTableFile::goodFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    ModuleTable table;
    ModuleTableReader reader;
    QCOMPARE(reader.readBytes(bytes, table, u"t.csv"_s), ModuleTableReader::Status::Done);
    QCOMPARE(dump(table), expected);
}

void TestTableFile::badBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("what");

    const QString noTable = u"keine Tabelle der Liste"_s;
    QTest::newRow("empty") << QByteArray() << qint64(1) << 0 << noTable;
    QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << qint64(1) << 0 << noTable;
    QTest::newRow("unknown header") << QByteArray("Name;Preis\nx;1\n") << qint64(1) << 0 << noTable;
    QTest::newRow("quote across lines never closes")
        << QByteArray("Module;Beschreibung\na;ok\nb;\"eins\nzwei\ndrei\n") << qint64(3) << 2
        << u"nicht geschlossen"_s;
    QTest::newRow("NUL byte") << QByteArray("Module;Beschreibung\na;x\0y\n", 26) << qint64(2) << 2
                              << u"Steuerzeichen 0x00"_s;
    QTest::newRow("more fields") << QByteArray("Module;Produkt\na;b\nc;d;e\n") << qint64(3) << 3
                                 << u"mehr Felder als die Kopfzeile (2)"_s;
    // 0x81 is a valid UTF-8 continuation byte; once 0xE4 shows the file is not UTF-8, it is an
    // error, named where the file stops being UTF-8.
    QTest::newRow("undefined in Windows-1252")
        << QByteArray("Module;Produkt\n\xC3\x81;x\nb;\xE4\n") << qint64(3) << 2 << u"Byte 0x81 in Zeile 2"_s;
    QTest::newRow("line too long") << QByteArray("Module\nx\n" +
                                                 QByteArray(ModuleTableReader::MaxLineBytes + 1, 'y'))
                                   << qint64(3) << 0 << u"länger als 1 MiB"_s;
}

void TestTableFile::badBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, line);
    QFETCH(int, column);
    QFETCH(QString, what);
    ModuleTable table;
    ModuleTableReader reader;
    QCOMPARE(reader.readBytes(bytes, table, u"t.csv"_s), ModuleTableReader::Status::Failed);
    QCOMPARE(reader.error().line, line);
    QCOMPARE(reader.error().column, column);
    QVERIFY2(reader.error().what.contains(what), qPrintable(reader.error().what));
    QVERIFY(reader.error().message().startsWith(u"„t.csv“"_s));
    QCOMPARE(table.rowCount(), 0);
}

void TestTableFile::fileReadAcrossChunksMatchesBytes()
{
    // Multi-byte characters, CRLFs and quoted line breaks fall on the chunk borders somewhere.
    QByteArray bytes = "Produkt;Module;Beschreibung\r\n";
    for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i)
        bytes += "Gr\xC3\xBC\xC3\x9F" + QByteArray::number(i % 7) + ";Modul " + QByteArray::number(i) +
                 ";\"\xE2\x82\xAC \"\"" + QByteArray::number(i) + "\"\"\r\nweiter\"\r\n";
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"big.csv"_s, bytes);

    ModuleTable fromFile, fromBytes;
    ModuleTableReader reader;
    qint64 lastRead = 0;
    QCOMPARE(reader.read(path, fromFile,
                         [&](qint64 read, qint64 total) {
                             lastRead = read;
                             return total == bytes.size();
                         }),
             ModuleTableReader::Status::Done);
    QCOMPARE(lastRead, bytes.size());
    QCOMPARE(reader.readBytes(bytes, fromBytes), ModuleTableReader::Status::Done);
    QVERIFY(fromFile.rowCount() > 30000);
    QCOMPARE(fromFile.groups().size(), size_t(7));
    QVERIFY(dump(fromFile) == dump(fromBytes));
    QCOMPARE(fromFile.text(5, 5), u"€ \"5\"\r\nweiter"_s);
}

// Rows of chunks already handed on were read as UTF-8; the file is read again from its start, and
// the sink ends with each row once, every text as Windows-1252.
void TestTableFile::fileFoundNotUtf8LateIsReadAgainAsWindows1252_data()
{
    QTest::addColumn<bool>("lineEnd");
    QTest::newRow("in a later chunk") << true;
    QTest::newRow("in the last line, without its line end") << false;
}
void TestTableFile::fileFoundNotUtf8LateIsReadAgainAsWindows1252()
{
    QFETCH(bool, lineEnd);
    QByteArray bytes = "Produkt;Module\n";
    int rows = 0;
    for (; bytes.size() < 3 * 1024 * 1024; ++rows)
        bytes +=
            "Gr\xC3\xBC\xC3\x9F" + QByteArray::number(rows % 3) + ";Modul " + QByteArray::number(rows) + "\n";
    bytes += "Gr\xFC\xDF" + QByteArray(";M\xFCller") + (lineEnd ? "\n" : "");
    ++rows;
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"late.csv"_s, bytes);

    ModuleTable table;
    ModuleTableReader reader;
    QCOMPARE(reader.read(path, table), ModuleTableReader::Status::Done);
    QCOMPARE(table.rowCount(), qsizetype(rows));
    QCOMPARE(table.groups().size(), size_t(4));
    QCOMPARE(table.groups().at(0).caption, u"Gr\u00C3\u00BC\u00C3\u0178"_s + u'0');
    QCOMPARE(table.groups().at(3).caption, u"Grüß"_s);
    QCOMPARE(table.text(1, 0), u"Modul 1"_s);
    QCOMPARE(table.text(rows - 1, 0), u"Müller"_s);

    ModuleTable fromBytes;
    QCOMPARE(reader.readBytes(bytes, fromBytes), ModuleTableReader::Status::Done);
    QVERIFY(dump(fromBytes) == dump(table));
}

void TestTableFile::longSingleLineIsRefusedEarly()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"line.csv"_s, "Module;" + QByteArray(100 * 1024 * 1024, 'x'));
    ModuleTable table;
    ModuleTableReader reader;
    qint64 lastRead = 0;
    QCOMPARE(reader.read(path, table,
                         [&](qint64 read, qint64) {
                             lastRead = read;
                             return true;
                         }),
             ModuleTableReader::Status::Failed);
    QCOMPARE(reader.error().line, qint64(1));
    QVERIFY(reader.error().what.contains(u"1 MiB"_s));
    // It stops at the bound instead of reading on to the end.
    QVERIFY(lastRead <= 2 * ModuleTableReader::MaxLineBytes);
}

void TestTableFile::filesThatAreNoTables()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(u"fifo"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A FIFO without a writer would block an open for reading: it is refused before that.
    for (const QString &path : {dir.path(), fifo, dir.filePath(u"missing.csv"_s)}) {
        ModuleTable table;
        ModuleTableReader reader;
        QCOMPARE(reader.read(path, table), ModuleTableReader::Status::Failed);
        QCOMPARE(reader.error().file, path);
        QCOMPARE(reader.error().line, qint64(0));
        QVERIFY(!reader.error().what.isEmpty());
    }
}

void TestTableFile::noPermission()
{
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"locked.csv"_s, "Module\nx\n");
    QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0), 0);
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        QSKIP("Runs with rights that read any file (root): a file without read permission still opens.");
    ModuleTable table;
    ModuleTableReader reader;
    QCOMPARE(reader.read(path, table), ModuleTableReader::Status::Failed);
    QVERIFY(reader.error().what.contains(u"kann nicht gelesen werden"_s));
}

void TestTableFile::shrinkingFile()
{
    QTemporaryDir dir;
    QByteArray bytes = "Module\n";
    while (bytes.size() < 4 * 1024 * 1024)
        bytes += "Zeile\n";
    const QString path = writeFile(dir, u"shrinks.csv"_s, bytes);
    ModuleTable table;
    ModuleTableReader reader;
    QCOMPARE(reader.read(path, table,
                         [&](qint64, qint64) {
                             QFile::resize(path, 2 * 1024 * 1024);
                             return true;
                         }),
             ModuleTableReader::Status::Failed);
    QVERIFY(reader.error().what.contains(u"kürzer"_s));
    QCOMPARE(table.rowCount(), 0);
}

void TestTableFile::cancelLeavesNoRows()
{
    QTemporaryDir dir;
    QByteArray bytes = "Module\n";
    while (bytes.size() < 3 * 1024 * 1024)
        bytes += "Zeile\n";
    const QString path = writeFile(dir, u"cancel.csv"_s, bytes);
    ModuleTable table;
    ModuleTableReader reader;
    int calls = 0;
    QCOMPARE(reader.read(path, table, [&](qint64, qint64) { return ++calls < 2; }),
             ModuleTableReader::Status::Cancelled);
    QCOMPARE(calls, 2);
    QCOMPARE(table.rowCount(), 0);
}

void TestTableFile::sampleRowsAreDistinctGroupedAndRepeatable()
{
    const ModuleTable table = SampleTable::generate(20000);
    QCOMPARE(table.rowCount(), 20000);
    QVERIFY(table.groups().size() > 3);
    QSet<QString> names;
    qsizetype grouped = 0;
    for (const ModuleTable::Group &group : table.groups())
        grouped += qsizetype(group.rows.size());
    QCOMPARE(grouped, table.rowCount());
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        names.insert(table.text(row, 0).toString());
    QCOMPARE(names.size(), 20000);
    QCOMPARE(dump(SampleTable::generate(20000)), dump(table));
    QCOMPARE(SampleTable::generate(0).rowCount(), 0);
}

QTEST_GUILESS_MAIN(TestTableFile)
#include "tst_tablefile.moc"
