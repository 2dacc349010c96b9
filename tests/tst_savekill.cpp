// A save killed at any moment leaves the old file or the new one, never a mix or a part.
#include "moduletable.h"
#include "moduletablereader.h"
#include "moduletablewriter.h"
#include "support/tablesource.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

class SaveKillTest : public QObject
{
    Q_OBJECT

private slots:
    void killedSaveLeavesOldOrNewFile();
};

void SaveKillTest::killedSaveLeavesOldOrNewFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"gross.csv"_s);
    QByteArray old = "Produkt;Module;Fortschritt;Fertig?;Notiz\r\n";
    constexpr int Rows = 1'000'000;
    old.reserve(Rows * 40);
    for (int i = 0; i < Rows; ++i)
        old += "Gruppe " + QByteArray::number(i / 2000) + ";Modul " + QByteArray::number(i) + ';' +
               QByteArray::number(i % 101) + ';' + QByteArray::number(i % 2) + ";\"frei\"\r\n";

    // The file the save makes, made here the same way.
    ModuleTable table;
    ModuleTableReader reader;
    QCOMPARE(reader.readBytes(old, table), ModuleTableReader::Status::Done);
    ModuleTableWriter writer;
    QVERIFY(writer.setOriginal(old, reader.format()));
    TableSource source(table);
    for (qsizetype row = 0; row < table.rowCount(); ++row)
        source.edit(row).texts[0] += u" neu"_s;
    const QByteArray made = writer.toBytes(source);
    QVERIFY(made.size() > old.size());
    const QByteArray oldHash = QCryptographicHash::hash(old, QCryptographicHash::Sha256);
    const QByteArray newHash = QCryptographicHash::hash(made, QCryptographicHash::Sha256);

    const QString child = QCoreApplication::applicationDirPath() + u"/savetablechild"_s;
    QRandomGenerator random(20081001);
    qint64 saveMs = 0; // how long a whole save takes, from the first run
    int sawOld = 0, sawNew = 0;
    constexpr int Runs = 10;
    for (int run = 0; run < Runs; ++run) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(old), old.size());
        file.close();

        QProcess process;
        process.start(child, {path});
        QVERIFY(process.waitForStarted());
        QVERIFY(process.waitForReadyRead(120'000));
        QCOMPARE(process.readLine().trimmed(), QByteArray("saving"));
        QElapsedTimer clock;
        clock.start();
        if (run == 0) {
            QVERIFY(process.waitForFinished(120'000));
            QCOMPARE(process.exitCode(), 0);
            saveMs = std::max<qint64>(clock.elapsed(), 1);
        } else {
            // The moment is the test's point: somewhere in the save, or just after it.
            QThread::usleep(random.bounded(quint64(saveMs) * 1200));
            process.kill();
            QVERIFY(process.waitForFinished(120'000));
        }

        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        file.close();
        QVERIFY2(hash == oldHash || hash == newHash, qPrintable(u"run %1: the file is neither"_s.arg(run)));
        (hash == oldHash ? sawOld : sawNew)++;
        // A killed save leaves its temporary file behind; the next one makes its own.
        for (const QString &name :
             QDir(dir.path()).entryList({u".gross.csv.*"_s}, QDir::Files | QDir::Hidden))
            QFile::remove(dir.filePath(name));
    }
    qInfo("whole save %lld ms; after a kill %d times the old file, %d times the new one", saveMs, sawOld,
          sawNew - 1);
}

QTEST_GUILESS_MAIN(SaveKillTest)
#include "tst_savekill.moc"
