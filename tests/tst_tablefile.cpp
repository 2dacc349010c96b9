#include "moduletable.h"
#include "moduletablereader.h"
#include "nativefilename.h"
#include "sampletable.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringEncoder>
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
        // A group holds row numbers, not texts; they are the same indexes that table.text takes.
        for (const qsizetype row : group.rows) {
            // Empty columns still count, so a line has five slashes whatever is filled in: a row
            // with only a module name a1 gives a1 followed by five slashes.
            QStringList texts;
            for (int column = 0; column < ModuleTable::ColumnCount; ++column)
                texts.append(table.text(row, column).toString());
            text += texts.join(u'/') + u'\n';
        }
    }
    return text;
}

// Writes bytes unchanged and returns the full path. The QFile is closed when the function returns,
// so the content is on disk before a reader opens it. A failed write ends the program through
// qFatal, as the tests mean nothing without their input.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// The text in a wide encoding, with its byte order mark.
QByteArray wide(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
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
    void anyChunkBorderReadsAsWhole_data();
    void anyChunkBorderReadsAsWhole();
    void crOnlyFileOfMegabytes();
    void fileFoundNotUtf8LateIsReadAgainAsWindows1252_data();
    void fileFoundNotUtf8LateIsReadAgainAsWindows1252();
    void longSingleLineIsRefusedEarly();
    void messagesQuoteShortExcerpts_data();
    void messagesQuoteShortExcerpts();
    void longPathShowsTheFilesName();
    void filesThatAreNoTables();
    void fileThatCannotBeReadSaysWhyInGerman_data();
    void fileThatCannotBeReadSaysWhyInGerman();
    void nameThatIsNoUtf8OpensByItsBytes();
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

    // Line ends: CR, LF and CRLF are one line end each, also mixed; inside quotes every byte stays.
    const QString twoRows = u"[b]\na/////\n[d]\nc/////\n"_s;
    QTest::newRow("CR only") << QByteArray("Module;Produkt\ra;b\rc;d\r") << twoRows;
    QTest::newRow("CRLF, then CR") << QByteArray("Module;Produkt\r\na;b\rc;d") << twoRows;
    QTest::newRow("CR, LF and CRLF in quotes stay")
        << QByteArray("Module;Produkt\r\"x\r\ny\rz\nw\";p\r\n") << u"[p]\nx\r\ny\rz\nw/////\n"_s;
    QTest::newRow("CR CR is an empty line") << QByteArray("Module;Produkt\r\ra;b\r\r\nc;d\n\r") << twoRows;

    // The header is the first line that is not empty, and it alone is counted for the delimiter.
    QTest::newRow("empty first line") << QByteArray("\nModule,Produkt\na,b\n") << u"[b]\na/////\n"_s;
    QTest::newRow("empty lines, CRs, before the header")
        << QByteArray("\r\n\r\rModule\tProdukt\na\tb\n") << u"[b]\na/////\n"_s;
    QTest::newRow("quote inside an unquoted caption")
        << QByteArray("Maße (B,H in Zoll\");Module;Produkt\n1,5;a;b\n") << u"[b]\na/////\n"_s;
    QTest::newRow("quoted caption") << QByteArray("\"a,b,c,d\";Module;Produkt\nx;a;b\n")
                                    << u"[b]\na/////\n"_s;

    // A first line "sep=X" names the delimiter, the header is the next line that is not empty.
    QTest::newRow("sep=, over the header's count")
        << QByteArray("sep=,\nModule,Beschreibung;x;y\na,b;c;d\n") << u"[]\na/////\n"_s;
    QTest::newRow("SEP=; CRLF, empty line")
        << QByteArray("SEP=;\r\n\r\nModule;Produkt\r\na;b\r\n") << u"[b]\na/////\n"_s;
    QTest::newRow("BOM, sep=tab") << QByteArray("\xEF\xBB\xBFsep=\t\rModule\tProdukt\ra,x\tb\r")
                                  << u"[b]\na,x/////\n"_s;
    QTest::newRow("sep= with more on its line is a header")
        << QByteArray("sep=;Module;Produkt\na;b;c\n") << u"[c]\nb/////\n"_s;

    // Encoding by the bytes as they stand: a lead byte before a delimiter is no UTF-8.
    QTest::newRow("Windows-1252 lead byte before delimiter")
        << QByteArray("Module;Produkt\n\x46\x75\xDF\x3B\x80\x20\x35") << u"[€ 5]\nFuß/////\n"_s;
    QTest::newRow("Windows-1252 in the header") << QByteArray("Gr\xF6\xDF"
                                                              "e;Module;Produkt\nx;a;b\n")
                                                << u"[b]\na/////\n"_s;

    // UTF-16 and UTF-32 by their byte order mark.
    const QString wideText = u"Module;Produkt\r\nMüller € \U0001D11E;\"Ä\r\nB\"\n\uFEFFx;y\r"_s;
    const QString wideRows = u"[Ä\r\nB]\nMüller € \U0001D11E/////\n[y]\n\uFEFFx/////\n"_s;
    QTest::newRow("UTF-16LE") << wide(wideText, QStringConverter::Utf16LE) << wideRows;
    QTest::newRow("UTF-16BE") << wide(wideText, QStringConverter::Utf16BE) << wideRows;
    QTest::newRow("UTF-32LE") << wide(wideText, QStringConverter::Utf32LE) << wideRows;
    QTest::newRow("UTF-32BE") << wide(wideText, QStringConverter::Utf32BE) << wideRows;

    // Empty fields after the header's are a delimiter ending the row.
    QTest::newRow("trailing delimiters")
        << QByteArray("Module;Produkt\na;g;\nc;d;\"\";\n") << u"[g]\na/////\n[d]\nc/////\n"_s;

    // A Ctrl-Z as the very last byte is an end-of-file mark.
    QTest::newRow("Ctrl-Z after the last line end")
        << QByteArray("Module;Produkt\na;b\r\n\x1A") << u"[b]\na/////\n"_s;
    QTest::newRow("Ctrl-Z ending the last line")
        << QByteArray("Module;Produkt\na;b\x1A") << u"[b]\na/////\n"_s;

    // Only the file's own byte order mark is dropped.
    QTest::newRow("U+FEFF starting fields")
        << QByteArray("\xEF\xBB\xBFModule;Produkt\n\xEF\xBB\xBF\x61;\xEF\xBB\xBF\x62\n")
        << u"[\uFEFFb]\n\uFEFFa/////\n"_s;

    // The line bound counts the line's bytes without its line end.
    const QByteArray longest(ModuleTableReader::MaxLineBytes, 'y');
    const QString longestRow = u"[]\n"_s + QString(ModuleTableReader::MaxLineBytes, u'y') + u"/////\n"_s;
    QTest::newRow("line of 1 MiB, LF") << "Module\n" + longest + "\n" << longestRow;
    QTest::newRow("line of 1 MiB, CRLF") << "Module\r\n" + longest + "\r\n" << longestRow;
    // In wide text by the file's bytes: a CJK character takes two in UTF-16, three in UTF-8.
    const QString cjk(ModuleTableReader::MaxLineBytes / 2, QChar(0x65E5));
    QTest::newRow("UTF-16 line of 1 MiB")
        << wide(u"Module\r\n"_s + cjk + u"\r\n"_s, QStringConverter::Utf16BE)
        << u"[]\n"_s + cjk + u"/////\n"_s;
    QTest::newRow("header of 1 MiB") << "Module;" + longest.first(ModuleTableReader::MaxLineBytes - 7) +
                                            "\na\n"
                                     << u"[]\na/////\n"_s;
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
    QTest::newRow("line too long by a quoted CRLF")
        << "Module\rx\r\"" + QByteArray(ModuleTableReader::MaxLineBytes - 3, 'y') + "\r\n\"\r" << qint64(3)
        << 0 << u"länger als 1 MiB"_s;
    QTest::newRow("control byte past the bound")
        << "Module\n" + QByteArray(ModuleTableReader::MaxLineBytes, 'y') + "\x01\n"
        << qint64(2) << 0 << u"länger als 1 MiB"_s;
    QTest::newRow("UTF-32 line too long")
        << wide(u"Module\n"_s + QString(ModuleTableReader::MaxLineBytes / 4, u'x') + u"\U0001D11E\n"_s,
                QStringConverter::Utf32LE)
        << qint64(2) << 0 << u"länger als 1 MiB"_s;
    QTest::newRow("header too long") << "\n\nModule;" + QByteArray(ModuleTableReader::MaxLineBytes, 'y') +
                                            "\n"
                                     << qint64(3) << 0 << u"länger als 1 MiB"_s;

    // Line numbers count CR, LF and CRLF as one line each.
    QTest::newRow("line number after CRs and CRLFs")
        << QByteArray("\r\nModule;Beschreibung\ra;\"x\r\ny\rz\"\n\rb;\x01\n") << qint64(7) << 2
        << u"Steuerzeichen 0x01"_s;
    QTest::newRow("not a table after empty lines")
        << QByteArray("\n\r\nName;Preis\nx;1\n") << qint64(3) << 0 << noTable;
    QTest::newRow("only empty lines") << QByteArray("\r\n\n\r") << qint64(1) << 0 << noTable;
    QTest::newRow("sep line only") << QByteArray("sep=;\n") << qint64(1) << 0 << noTable;

    // An extra field with text is named by its column.
    QTest::newRow("text after trailing delimiters")
        << QByteArray("Module;Produkt\na;g;;x\n") << qint64(2) << 4 << u"mehr Felder als die Kopfzeile (2)"_s;

    // Ctrl-Z anywhere but at the very end.
    QTest::newRow("Ctrl-Z before the last line end")
        << QByteArray("Module;Produkt\na;b\x1A\n") << qint64(2) << 2 << u"Steuerzeichen 0x1A"_s;
    QTest::newRow("Ctrl-Z twice") << QByteArray("Module;Produkt\na;b\n\x1A\x1A") << qint64(3) << 1
                                  << u"Steuerzeichen 0x1A"_s;

    // Neither UTF-8 nor Windows-1252: named where the file stops being UTF-8, with the byte
    // Windows-1252 has no character for and its line.
    QTest::newRow("UTF-8 up to a Windows-1252 line, undefined byte before")
        << QByteArray("Module;Produkt\n\xD0\x81;a\nb;c\nM\xFCller \x8D;d\n") << qint64(4) << 1
        << u"Byte 0x81 in Zeile 2"_s;
    QTest::newRow("UTF-8 up to a Windows-1252 line, undefined byte in it")
        << QByteArray("Module;Produkt\na;b\nc;M\xFCller \x8D\n") << qint64(3) << 2 << u"0x8D ist weder"_s;
    QTest::newRow("UTF-8 up to a Windows-1252 line, undefined byte first")
        << QByteArray("Module;Produkt\na;b\nc;\x8D\xFC\n") << qint64(3) << 2 << u"0x8D ist weder"_s;

    // Wide text: a broken sequence, and UTF-16 without its byte order mark.
    QTest::newRow("UTF-16LE lone surrogate")
        << wide(u"Module;Produkt\na;b\r\n"_s, QStringConverter::Utf16LE) + QByteArray("\x00\xD8x\x00", 4)
        << qint64(3) << 1 << u"kein gültiges UTF-16LE"_s;
    QTest::newRow("UTF-16BE odd byte at the end")
        << wide(u"Module;Produkt\na;b"_s, QStringConverter::Utf16BE) + "\n"
        << qint64(2) << 2 << u"kein gültiges UTF-16BE"_s;
    QTest::newRow("UTF-32LE past U+10FFFF")
        << wide(u"Module\n"_s, QStringConverter::Utf32LE) + QByteArray("\x00\x00\x11\x00", 4) << qint64(2)
        << 1 << u"kein gültiges UTF-32LE"_s;
    QTest::newRow("UTF-16LE without byte order mark") << QByteArray("M\0o\0d\0u\0l\0e\0\n\0x\0\n\0", 18)
                                                      << qint64(1) << 0 << u"UTF-16 ohne Byte-Order-Mark"_s;
    QTest::newRow("UTF-16BE without byte order mark")
        << QByteArray("\0M\0o\0d\0u\0l\0e\0\n", 14) << qint64(1) << 0 << u"UTF-16 ohne Byte-Order-Mark"_s;
    QTest::newRow("NUL in wide text")
        << wide(u"Module\nx\0y\n"_s, QStringConverter::Utf16LE) << qint64(2) << 1 << u"Steuerzeichen 0x00"_s;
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
    // Some of these inputs have good rows before the bad one, such as a;b in the case with more
    // fields. Those must be gone as well after a failure.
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

// Chunks of a few bytes put their borders inside every CRLF, multi-byte character, byte order
// mark, sep line and final Ctrl-Z: read() in such chunks ends as reading the bytes whole does.
void TestTableFile::anyChunkBorderReadsAsWhole_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("mixed line ends, quotes, U+FEFF")
        << QByteArray("\xEF\xBB\xBF\r\nModule;Produkt;Beschreibung\r\"\xC3\xA4\r\n\";\xE2\x82\xAC;x\r\n\r"
                      "\xEF\xBB\xBF\x62;\"\"\"q\";\n\"c\"\rd;\xF0\x9D\x84\x9E\r\n");
    QTest::newRow("sep line, trailing delimiters, Ctrl-Z")
        << QByteArray("sep=,\r\nModule;x,Produkt\r\na,b,\r\nc,d,,\r\x1A");
    QTest::newRow("Windows-1252 found late")
        << QByteArray("Module;Produkt\r\n\xC3\xA4;\xE2\x82\xAC\rb;Fu\xDF\r\n");
    QTest::newRow("UTF-16LE") << wide(u"sep=;\rModule;Produkt\r\n\"M\u00FC\r\nller\";\U0001D11E\n\x1A"_s,
                                      QStringConverter::Utf16LE);
    QTest::newRow("UTF-32BE") << wide(u"Module,Produkt\ra,\u20AC\r\n"_s, QStringConverter::Utf32BE);
    QTest::newRow("Ctrl-Z before the end") << QByteArray("Module;Produkt\r\na;b\x1A\r\n");
    QTest::newRow("undefined byte, then not UTF-8") << QByteArray("Module\r\n\xD0\x81\r\n\r\nx\xFC\n");
    QTest::newRow("UTF-16 broken at the end") << wide(u"Module\r\nx"_s, QStringConverter::Utf16BE) + "\xD8";
    QTest::newRow("not a table after CR") << QByteArray("\r\r\nName\r\n");
    QTest::newRow("unclosed quote") << QByteArray("Module\r\"a\r\n\rb");
    // 0x9D is a fine second byte after 0xEE, but 0xDD then breaks the sequence: the file is
    // Windows-1252 from the 0xEE on, where 0x9D is undefined, wherever a chunk ended.
    QTest::newRow("undefined byte inside the sequence that breaks")
        << QByteArray("Module;Produkt\r\na;b\r\n\xEE\x9D\xDD;c\r\n");
    // The count takes the quote after the comma as opening, the parser by ';' does not: the
    // header line is its first line, whatever the count held.
    QTest::newRow("counted quote past the bound")
        << "Modu;,\"ab\r\n" + QByteArray(ModuleTableReader::MaxLineBytes, 'x') + "\"\r\nModule\n";
}

void TestTableFile::anyChunkBorderReadsAsWhole()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"t.csv"_s, bytes);
    ModuleTable whole;
    ModuleTableReader reader;
    const ModuleTableReader::Status status = reader.readBytes(bytes, whole, path);
    const ModuleTableReader::Error error = reader.error();
    for (const qsizetype chunkBytes : {1, 2, 3, 5, 7, 13}) {
        ModuleTable table;
        reader.setChunkBytes(chunkBytes);
        QCOMPARE(reader.read(path, table), status);
        QCOMPARE(dump(table), dump(whole));
        QCOMPARE(reader.error().message(), error.message());
    }
}

// A file whose lines end in CR alone is read line by line, not held as one long line.
void TestTableFile::crOnlyFileOfMegabytes()
{
    QByteArray bytes = "Module;Produkt\r";
    int rows = 0;
    for (; bytes.size() < 2300 * 1000; ++rows)
        bytes += "Modul " + QByteArray::number(rows) + ";P\r";
    QTemporaryDir dir;
    const QString path = writeFile(dir, u"cr.csv"_s, bytes);
    ModuleTable table;
    ModuleTableReader reader;
    QCOMPARE(reader.read(path, table), ModuleTableReader::Status::Done);
    QCOMPARE(table.rowCount(), qsizetype(rows));
    QCOMPARE(table.text(rows - 1, 0), u"Modul "_s + QString::number(rows - 1));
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
    // The second pass carries the bar on from where the first one stopped.
    qint64 lastRead = 0;
    int calls = 0;
    QCOMPARE(reader.read(path, table,
                         [&](qint64 read, qint64 total) {
                             ++calls;
                             if (read < lastRead || total != bytes.size())
                                 return false;
                             lastRead = read;
                             return true;
                         }),
             ModuleTableReader::Status::Done);
    QVERIFY(calls > 4); // both passes reported
    QCOMPARE(lastRead, bytes.size());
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
    // One line of 100 MiB with no line end: a reader that waited for the end of the line would
    // have to hold all of it in memory.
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

// The file's name and a column's caption come from outside: the message quotes a short part,
// the error keeps them whole.
void TestTableFile::messagesQuoteShortExcerpts_data()
{
    QTest::addColumn<QString>("caption");
    QTest::newRow("quote in a caption") << u"Maße (B,H in Zoll\")"_s;
    QTest::newRow("caption of 1 MB") << QString(1000 * 1000, u'c');
    QTest::newRow("caption of two lines") << u"\"erste\nzweite\""_s;
}

void TestTableFile::messagesQuoteShortExcerpts()
{
    QFETCH(QString, caption);
    const QString name = u"/tmp/"_s + QString(5000, u'n') + u".csv"_s;
    const QByteArray bytes = caption.toUtf8() + ";Module;Produkt\n\x01;a;b\n";
    ModuleTable table;
    ModuleTableReader reader;
    QCOMPARE(reader.readBytes(bytes, table, name), ModuleTableReader::Status::Failed);
    const ModuleTableReader::Error &error = reader.error();
    QCOMPARE(error.column, 1);
    QCOMPARE(error.file, name);
    const QString shown = caption.startsWith(u'"') ? u"erste\nzweite"_s : caption;
    QCOMPARE(error.caption, shown);
    const QString message = error.message();
    QVERIFY2(message.size() < 250, qPrintable(message.left(300)));
    QVERIFY(!message.contains(u'\n'));
    QVERIFY(message.contains(u"(„"_s + shown.left(5)));
    QVERIFY(message.endsWith(error.what));
}

// A long path shows its folder's beginning and its name's: the name still names the file.
void TestTableFile::longPathShowsTheFilesName()
{
    ModuleTable table;
    ModuleTableReader reader;
    const QString path = u"/home/"_s + QString(200, u'o') + u"/Tabelle der Module.csv"_s;
    QCOMPARE(reader.readBytes("Name;Preis\n", table, path), ModuleTableReader::Status::Failed);
    QVERIFY2(reader.error().message().startsWith(u"„/home/"_s + QString(34, u'o') +
                                                 u"…/Tabelle der Module.csv“, "_s),
             qPrintable(reader.error().message()));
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

void TestTableFile::fileThatCannotBeReadSaysWhyInGerman_data()
{
    QTest::addColumn<QString>("name"); // inside a folder holding a file "datei"
    QTest::addColumn<QString>("what");
    QTest::newRow("missing") << u"fehlt.csv"_s << u"Die Datei gibt es nicht"_s;
    QTest::newRow("a file taken for a folder")
        << u"datei/x.csv"_s << u"Die Datei kann nicht gelesen werden (ein Teil des Pfads ist kein Ordner)"_s;
    QTest::newRow("name too long") << QString(300, u'n')
                                   << u"Die Datei kann nicht gelesen werden (der Name ist zu lang)"_s;
}

void TestTableFile::fileThatCannotBeReadSaysWhyInGerman()
{
    QFETCH(QString, name);
    QFETCH(QString, what);
    QTemporaryDir dir;
    writeFile(dir, u"datei"_s, "Module\nx\n");
    ModuleTable table;
    ModuleTableReader reader;
    QCOMPARE(reader.read(dir.filePath(name), table), ModuleTableReader::Status::Failed);
    QCOMPARE(reader.error().what, what);
}

// A name with a byte that is no UTF-8 (Latin-1 "ä"), as the command line hands it over.
void TestTableFile::nameThatIsNoUtf8OpensByItsBytes()
{
    QTemporaryDir dir;
    const QByteArray native = QFile::encodeName(dir.path()) + "/t\xe4st.csv";
    {
        QFile file;
        QVERIFY(
            file.open(::fopen(native.constData(), "w"), QIODevice::WriteOnly, QFileDevice::AutoCloseHandle));
        file.write("Module;Produkt\na;b\n");
    }
    ModuleTable table;
    ModuleTableReader reader;
    QCOMPARE(reader.read(NativeFileName::decode(native), table), ModuleTableReader::Status::Done);
    QCOMPARE(dump(table), u"[b]\na/////\n"_s);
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
    QCOMPARE(reader.error().what, u"Die Datei kann nicht gelesen werden (keine Berechtigung)"_s);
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
    // The callback cuts the file to half its 4 MiB while it is being read. Later calls set the
    // same size again and change nothing. The reader must notice that fewer bytes arrive than the
    // file had at the start, and must drop the rows it has already taken.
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
    // The first call returns true (1 < 2), the second false (2 < 2). The count must stay at 2, so
    // the reader may not call back again after being told to stop. The file is large enough for a
    // second report to come before the end.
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
    // A row left out of the groups, or one listed twice, would shift this sum away from the row
    // count.
    QCOMPARE(grouped, table.rowCount());
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        names.insert(table.text(row, 0).toString());
    // A set keeps equal names once, so reaching 20000 proves that no module name repeats.
    QCOMPARE(names.size(), 20000);
    // A second call must give the same texts in the same order, so generated tables can be
    // compared between runs.
    QCOMPARE(dump(SampleTable::generate(20000)), dump(table));
    QCOMPARE(SampleTable::generate(0).rowCount(), 0);
}

// No widgets are used here, so a main without a GUI application is enough and the tests need no
// display.
QTEST_GUILESS_MAIN(TestTableFile)
#include "tst_tablefile.moc"
