/*
 * Checks that a table read from CSV-like bytes can be written back with nothing altered except
 * what was edited, and that a file on disk is replaced whole or left alone. The table tests share
 * one path: bytes are read into a ModuleTable, the writer gets the same bytes and the format the
 * reader found, a TableSource over the table takes edits, inserts and removals, and toBytes merges
 * it with the original. Results are compared byte for byte, or read again and compared as a text
 * dump. The last three tests leave tables out and use SafeFileWriter in a temporary folder.
 */
#include "moduletable.h"
#include "moduletablereader.h"
#include "moduletablewriter.h"
#include "safefilewriter.h"
#include "support/tablesource.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Flattens a table to one comparable string, group by group: a caption line in brackets, then each
// row's texts joined by slashes. A group P with one row whose first text is A gives "[P]" and then
// "A/////", five slashes for six columns. Columns of the file that ModuleTable has no place for do
// not show up here, so bytes have to be compared to see those.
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

// Encodes text with a byte order mark in front. QStringEncoder leaves the mark out unless WriteBom
// is set, and the UTF-16 and UTF-32 rows are meant to start with one.
QByteArray wide(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

// A file read, ready to be written back.
struct ReadTable
{
    // Reads the file and hands the writer the same bytes with the format detected for them. The
    // steps are chained because each needs the one before: there is no format to pass on until the
    // read is done, and no original row count until setOriginal has succeeded. Reader and writer
    // must also agree on the number of rows, since edits are addressed by row index. A constructor
    // cannot use QVERIFY to stop the test, so the outcome goes into ok, which tests check first.
    explicit ReadTable(const QByteArray &file) : bytes(file)
    {
        ok = reader.readBytes(bytes, table) == ModuleTableReader::Status::Done &&
             writer.setOriginal(bytes, reader.format()) && writer.originalRowCount() == table.rowCount();
    }

    QByteArray bytes;
    ModuleTableReader reader;
    ModuleTable table;
    ModuleTableWriter writer;
    bool ok = false;
};

// A failed read comes back as text instead of a dump, so the comparison in the calling test fails
// and prints the reader's message.
QString readBack(const QByteArray &bytes)
{
    ModuleTable table;
    ModuleTableReader reader;
    if (reader.readBytes(bytes, table) != ModuleTableReader::Status::Done)
        return u"unreadable: "_s + reader.error().message();
    return dump(table);
}

} // namespace

class TestTableFileWriter : public QObject
{
    Q_OBJECT

private slots:
    // Shared by three tests. Qt Test does not run slots ending in _data as tests, and looks for
    // data under the test's own name, hence the small forwarding slots below.
    void files_data();
    void unchangedTableIsWrittenByteForByte();
    void unchangedTableIsWrittenByteForByte_data() { files_data(); }
    void touchedRowsWithTheirOwnTextsKeepTheirBytes();
    void touchedRowsWithTheirOwnTextsKeepTheirBytes_data() { files_data(); }
    void oneEditChangesOnlyThatRow();
    void oneEditChangesOnlyThatRow_data() { files_data(); }
    void newFieldsAreQuotedWhenTheyMustBeOrWere_data();
    void newFieldsAreQuotedWhenTheyMustBeOrWere();
    void rowsPutInAndTakenOut_data();
    void rowsPutInAndTakenOut();
    void textWindows1252CannotHoldIsRefusedOrWrittenAsUtf8();
    void windows1252ThatWouldReadAsUtf8IsRefused();
    void fileIsReplacedWholeKeepingItsMode();
    void failedWriteLeavesTheFileAndNoTemporary();
    void missingFolderIsNamedInTheError();
};

void TestTableFileWriter::files_data()
{
    // Each row is a whole file with some trait that a plain parse and rewrite would lose:
    // delimiter, quoting, line ends, byte order mark, unknown columns or odd row lengths. A new
    // trait added here is run through all three tests that share the data.
    QTest::addColumn<QByteArray>("bytes");
    const QString header = u"Produkt;Module;Gestartet;Fortschritt;Fertig bis;Fertig?;Beschreibung"_s;
    QTest::newRow("semicolon UTF-8 LF") << QByteArray("Produkt;Module;Fortschritt;Fertig?\n"
                                                      "Glavo;Adressbuch;70;0\n"
                                                      "Glavo;Firmenmodul;100;1\n"
                                                      "Sendra;Größe;;0\n");
    // The comma in "e, 1" and the doubled quotes around X have to survive in fields that were
    // quoted anyway, and Extra is a column the table does not keep, so its bytes can come from
    // nowhere but the original.
    QTest::newRow("comma BOM CRLF all quoted, unknown column")
        << QByteArray("\xEF\xBB\xBF\"Module\",\"Extra\",\"Produkt\",\"Fertig?\"\r\n"
                      "\"Adressbuch\",\"e, 1\",\"Glavo\",\"0\"\r\n"
                      "\"Firma \"\"X\"\"\",\"\",\"Glavo\",\"1\"\r\n"
                      "\"Zeit\",\"e3\",\"Sendra\",\"\"\r\n");
    // The bytes 0xE4 and 0x80 followed by ASCII letters are not valid UTF-8, which leaves
    // Windows-1252 as the reading. The sep line and the empty lines are not rows, yet must come
    // back in their places.
    QTest::newRow("tab Windows-1252 sep line, CRLF, empty lines")
        << QByteArray("sep=\t\r\nModule\tNotiz\tProdukt\tBeschreibung\r\n\r\n"
                      "M\xe4rz\tfr\x80h\tGlavo\t\r\n\r\n\r\n"
                      "Auftr\xe4ge\t\tSendra\tOhne\r\n");
    QTest::newRow("quoted line breaks, no last line end") << QByteArray("Module;Beschreibung;Produkt\n"
                                                                        "A;\"zwei\r\nZeilen\";P\n"
                                                                        "B;\"eine\nZeile\";P\n"
                                                                        "C;\"\";Q");
    // Row A has more fields than the header, B and C have fewer. Padding or trimming them to the
    // header's width would change the bytes.
    QTest::newRow("trailing delimiters, short rows, Ctrl-Z")
        << QByteArray("Module,Produkt,Fortschritt,Extra\r\nA,P,10,x,,\r\nB,P\r\nC\r\n\x1a");
    QTest::newRow("a column named twice, CR line ends")
        << QByteArray("Module;Module;Produkt\rA;zweite;P\rB;;P\r");
    QTest::newRow("quote closing before more text")
        << QByteArray("Module;Produkt\n\"ab\"cd;P\n\"x\"\"y\";P\n");
    QTest::newRow("UTF-16LE") << wide(header + u"\r\nGlavo;Adreßbuch;01.10.2008;70;;0;😀\r\n"_s,
                                      QStringConverter::Utf16LE);
    QTest::newRow("UTF-32BE") << wide(header + u"\nGlavo;A;;;;1;x\nSendra;B;;;;0;\n"_s,
                                      QStringConverter::Utf32BE);
    QTest::newRow("header only") << QByteArray("Module;Produkt");
}

void TestTableFileWriter::unchangedTableIsWrittenByteForByte()
{
    QFETCH(QByteArray, bytes);
    ReadTable file(bytes);
    QVERIFY(file.ok);
    TableSource source(file.table);
    // With no row touched, the output must equal the input down to the last byte, including a last
    // line that has no line end.
    QCOMPARE(file.writer.toBytes(source), bytes);
}

void TestTableFileWriter::touchedRowsWithTheirOwnTextsKeepTheirBytes()
{
    // Every row goes through the writer's field by field path, yet no text changed.
    QFETCH(QByteArray, bytes);
    ReadTable file(bytes);
    QVERIFY(file.ok);
    TableSource source(file.table);
    source.touchAll();
    QCOMPARE(file.writer.toBytes(source), bytes);
}

void TestTableFileWriter::oneEditChangesOnlyThatRow()
{
    QFETCH(QByteArray, bytes);
    ReadTable file(bytes);
    QVERIFY(file.ok);
    if (file.table.rowCount() == 0)
        QSKIP("no row to edit");
    // The last row is edited so that the search in the dump further down can run from the end and
    // find this row rather than an earlier one with the same text.
    const qsizetype row = file.table.rowCount() - 1;
    TableSource source(file.table);
    // This text holds a semicolon, a comma, a tab and quotes, so it needs quoting whichever of the
    // delimiters in the data the file uses.
    source.edit(row).texts[0] = u"Neu; \"zitiert\", mit\tallem"_s;
    const QByteArray written = file.writer.toBytes(source);

    // Only that row's bytes differ: all before it and all after it are as they were.
    TableLayout layout;
    // A separate scan of the original bytes tells where the edited row begins and ends there. It
    // has to use the reader's format, as the positions depend on encoding and delimiter.
    QVERIFY(layout.scan(bytes, file.reader.format()));
    const TableLayout::Record record = layout.rows()[size_t(row)];
    QCOMPARE(written.first(record.begin), bytes.first(record.begin));
    // The new row differs in length from the old, so the tail is compared by its length counted
    // from the end and not by its position.
    const qsizetype after = bytes.size() - record.end;
    QCOMPARE(written.last(after), bytes.last(after));
    QVERIFY(written != bytes);

    // And it reads back as the table with that one text changed.
    QString text = readBack(bytes);
    const QString old = file.table.text(row, 0).toString();
    // The first column stands right after a line break in the dump and before a slash, so the
    // pattern matches a whole first field: for Größe it looks for a break, Größe and a slash. The
    // match starts at the break, which is why the replacement begins one further on.
    const qsizetype at = text.lastIndexOf(u'\n' + old + u'/');
    QVERIFY(at >= 0);
    text.replace(at + 1, old.size(), u"Neu; \"zitiert\", mit\tallem"_s);
    QCOMPARE(readBack(written), text);
}

// Each row replaces the first text of the first row and gives the exact bytes expected. Quotes
// appear when the text holds the file's own delimiter, a quote or a line break, or when the old
// field had them. A comma in a semicolon file is plain text.
void TestTableFileWriter::newFieldsAreQuotedWhenTheyMustBeOrWere_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("plain stays plain")
        << QByteArray("Module;Produkt\nA;P\n") << u"B"_s << QByteArray("Module;Produkt\nB;P\n");
    QTest::newRow("delimiter") << QByteArray("Module;Produkt\nA;P\n") << u"B;C"_s
                               << QByteArray("Module;Produkt\n\"B;C\";P\n");
    QTest::newRow("other delimiter is text")
        << QByteArray("Module;Produkt\nA;P\n") << u"B,C"_s << QByteArray("Module;Produkt\nB,C;P\n");
    QTest::newRow("quote doubled") << QByteArray("Module;Produkt\nA;P\n") << u"5\" Disk"_s
                                   << QByteArray("Module;Produkt\n\"5\"\" Disk\";P\n");
    QTest::newRow("line break") << QByteArray("Module;Produkt\r\nA;P\r\n") << u"a\nb"_s
                                << QByteArray("Module;Produkt\r\n\"a\nb\";P\r\n");
    QTest::newRow("was quoted") << QByteArray("Module;Produkt\n\"A\";P\n") << u"B"_s
                                << QByteArray("Module;Produkt\n\"B\";P\n");
    // Without the quotes the emptied row would be a bare empty line, which is not told apart from
    // no row at all. Written as two quotes it still counts as one.
    QTest::newRow("emptied single column stays a row")
        << QByteArray("Module\nA\nB\n") << QString() << QByteArray("Module\n\"\"\nB\n");
}

void TestTableFileWriter::newFieldsAreQuotedWhenTheyMustBeOrWere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    ReadTable file(bytes);
    QVERIFY(file.ok);
    TableSource source(file.table);
    source.edit(0).texts[0] = text;
    QCOMPARE(file.writer.toBytes(source), written);
}

void TestTableFileWriter::rowsPutInAndTakenOut_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("written");
    // Rows 0 and 1 are read; the second is taken out, a new row goes at the end, and one
    // between.
    QTest::newRow("line end of the header, quoting of the first row")
        << QByteArray("Module;Extra;Produkt\r\n\"A\";x;\"P\"\r\n\"B\";y;\"P\"\r\n")
        << QByteArray("Module;Extra;Produkt\r\n\"A\";x;\"P\"\r\n\"Mitte\";;\"Q\"\r\n\"Ende\";;\"Q\"\r\n");
    // The line end is missing after B, but the rows put in each get one, taken from the style of
    // the rest of the file.
    QTest::newRow("file without last line end")
        << QByteArray("Module,Produkt\nA,P\nB,P") << QByteArray("Module,Produkt\nA,P\nMitte,Q\nEnde,Q\n");
    QTest::newRow("Ctrl-Z stays last") << QByteArray("Module,Produkt\nA,P\nB,P\n\x1a")
                                       << QByteArray("Module,Produkt\nA,P\nMitte,Q\nEnde,Q\n\x1a");
}

void TestTableFileWriter::rowsPutInAndTakenOut()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, written);
    ReadTable file(bytes);
    QVERIFY(file.ok);
    TableSource source(file.table);
    // After the removal row 0 alone is left, so both inserts go to index 1. The later one pushes
    // the earlier one down, which gives A, Mitte, Ende. The first new row is filled in completely
    // before the second insert, so its reference is not used afterwards.
    source.remove(1);
    TableSource::Row &end = source.insert(1);
    end.group = u"Q"_s;
    end.texts[0] = u"Ende"_s;
    TableSource::Row &middle = source.insert(1);
    middle.group = u"Q"_s;
    middle.texts[0] = u"Mitte"_s;
    QCOMPARE(file.writer.toBytes(source), written);
}

void TestTableFileWriter::textWindows1252CannotHoldIsRefusedOrWrittenAsUtf8()
{
    const QByteArray bytes("Module;Produkt\r\nM\xe4rz;P\r\nAuftr\xe4ge;P\r\n");
    ReadTable file(bytes);
    QVERIFY(file.ok);
    QCOMPARE(file.reader.format().encoding, TableFormat::Encoding::Windows1252);
    TableSource source(file.table);
    // The euro sign does exist in Windows-1252, as 0x80; it is the Omega that cannot be written.
    // The writer then returns no bytes at all instead of a file with a replacement character in
    // it.
    source.edit(1).texts[0] = u"€ Ωmega"_s;
    ModuleTableWriter::Status status = ModuleTableWriter::Status::Done;
    QVERIFY(file.writer.toBytes(source, &status).isEmpty());
    QCOMPARE(status, ModuleTableWriter::Status::NotEncodable);

    // As UTF-8 every character is kept, the rows not edited too.
    file.writer.setEncoding(TableFormat::Encoding::Utf8);
    const QByteArray written = file.writer.toBytes(source, &status);
    QCOMPARE(status, ModuleTableWriter::Status::Done);
    QCOMPARE(written, u"Module;Produkt\r\nMärz;P\r\n€ Ωmega;P\r\n"_s.toUtf8());

    // A character Windows-1252 has is written in it.
    file.writer.setEncoding(TableFormat::Encoding::Windows1252);
    source.edit(1).texts[0] = u"€"_s;
    QCOMPARE(file.writer.toBytes(source), QByteArray("Module;Produkt\r\nM\xe4rz;P\r\n\x80;P\r\n"));
}

void TestTableFileWriter::windows1252ThatWouldReadAsUtf8IsRefused()
{
    // "ï»¿" in Windows-1252 is the bytes of UTF-8's U+FEFF; the 0xFF told the file apart.
    const QByteArray bytes("Module;Produkt\nA\xef\xbb\xbf;P\nB\xff;P\n");
    ReadTable file(bytes);
    QVERIFY(file.ok);
    TableSource source(file.table);
    // Replacing this text removes the 0xFF. What is left in the file is valid UTF-8 throughout, so
    // a later read would take the three bytes after A for one U+FEFF. The writer has to report
    // that rather than hand out a file that reads back differently.
    source.edit(1).texts[0] = u"B"_s;
    ModuleTableWriter::Status status = ModuleTableWriter::Status::Done;
    file.writer.toBytes(source, &status);
    QCOMPARE(status, ModuleTableWriter::Status::ReadsAsUtf8);
    file.writer.setEncoding(TableFormat::Encoding::Utf8);
    const QByteArray written = file.writer.toBytes(source, &status);
    QCOMPARE(status, ModuleTableWriter::Status::Done);
    // Written as UTF-8, the three characters after A stay three characters when read again.
    QCOMPARE(readBack(written), u"[P]\nAï»¿/////\nB/////\n"_s);
}

void TestTableFileWriter::fileIsReplacedWholeKeepingItsMode()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tabelle.csv"_s);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();
    // A mode set explicitly does not depend on the umask, so a replacement file created with
    // default permissions would be noticed.
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    const QString link = dir.filePath(u"verweis.csv"_s);
    QVERIFY(QFile::link(path, link));

    SafeFileWriter writer;
    // Writing goes through the link. The target must receive the new content while the link itself
    // stays a link, which is checked below.
    QVERIFY(writer.open(link));
    QVERIFY(writer.write("neu"));
    QVERIFY(writer.write(" und mehr"));
    QVERIFY(writer.commit());

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("neu und mehr"));
    struct stat status = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
    QVERIFY(QFileInfo(link).isSymLink());
    // Two entries are the file and the link. Hidden and System are included so that a leftover
    // temporary with a leading dot would be counted too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 2);
}

void TestTableFileWriter::failedWriteLeavesTheFileAndNoTemporary()
{
    // A file size limit makes the write fail as a full disk does.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"tabelle.csv"_s);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("alt");
    old.close();

    rlimit saved = {};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write call return an error that the writer can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // The soft limit alone is lowered, so it can be raised again without privileges. 8192 bytes
    // written against 4096 must fail.
    small.rlim_cur = 4096;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
    SafeFileWriter writer;
    const bool opened = writer.open(path);
    const bool written = opened && writer.write(QByteArray(8192, 'x'));
    // Results are kept in variables and checked after the limit and the signal handler are
    // restored. A failing QVERIFY returns at once and would leave both in force for the tests that
    // follow.
    const QString error = writer.errorString();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    QVERIFY(opened);
    QVERIFY(!written);
    QVERIFY2(error.startsWith(u"Die Datei kann nicht geschrieben werden ("_s), qPrintable(error));
    // After a failed write, commit must refuse as well, or a truncated file would take the place
    // of the old one. The writer is still alive when the folder is listed below, so the temporary
    // has to be gone by then without help from its destructor.
    QVERIFY(!writer.commit());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("alt"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{u"tabelle.csv"_s});
}

void TestTableFileWriter::missingFolderIsNamedInTheError()
{
    QTemporaryDir dir;
    SafeFileWriter writer;
    QVERIFY(!writer.open(dir.filePath(u"fehlt/tabelle.csv"_s)));
    QVERIFY2(writer.errorString().startsWith(u"Im Ordner kann keine Datei angelegt werden ("_s),
             qPrintable(writer.errorString()));
    // Writing after a failed open has to report failure, so a caller that checks the last step
    // alone still notices.
    QVERIFY(!writer.write("x"));
}

QTEST_GUILESS_MAIN(TestTableFileWriter)
#include "tst_tablefilewriter.moc"
