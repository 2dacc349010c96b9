/*
 * Stores a table's unsaved rows in a file of their own and reads them back. write() builds the
 * whole stream in memory before any file is touched; read() takes the fields in the same order, so
 * the two must change together, with a new version number. read() compares the path, but hands the
 * stamp back uncompared.
 */
#include "tablejournal.h"

#include "nativefilename.h"
#include "safefilewriter.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 Magic = 0x5a4a524e; // "ZJRN"
constexpr quint16 Version = 2;
// Version 1 kept no set texts (all of them count as set) and no bytes of rows put back.
constexpr quint16 FirstVersion = 1;

// A record: a run of unchanged file rows, or one row with its texts.
enum Kind : quint8
{
    // These numbers stand in the files, so they must keep their meaning.
    Unchanged = 0,
    WithTexts = 1
};

} // namespace

QString TableJournal::journalPath(const QString &path)
{
    // A hash gives a file name of fixed length without separators, whatever the path. It cannot be
    // turned back, so the path is stored inside as well.
    const QByteArray name =
        QCryptographicHash::hash(NativeFileName::encode(path), QCryptographicHash::Sha256).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/journal/"_s +
           QString::fromLatin1(name) + u".journal"_s;
}

bool TableJournal::write() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Fixes how Qt's types are laid out, whichever Qt runs; read() must set the same.
    out.setVersion(QDataStream::Qt_6_4);
    out << Magic << Version << path << stamp.size << stamp.modifiedNs << savedAtMs << setTexts
        << quint64(rows.size());
    for (const Row &row : rows) {
        // A run needs only its start and length: rows 5 to 104 are stored as 5 and 100. A changed
        // row stores no count, and read() leaves it at 1.
        if (!row.changed)
            out << quint8(Unchanged) << qint64(row.fileRow) << quint64(row.count);
        else
            out << quint8(WithTexts) << qint64(row.fileRow) << row.group << row.texts << row.fileFields
                << row.fileBytes;
    }
    const QString file = journalPath(path);
    QDir().mkpath(QFileInfo(file).path());
    SafeFileWriter writer;
    return writer.open(file) && writer.write(bytes) && writer.commit();
}

std::optional<TableJournal> TableJournal::read(const QString &path)
{
    QFile file(journalPath(path));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    TableJournal journal;
    quint64 count = 0;
    in >> magic >> version;
    // An empty file leaves both at zero and is turned away here.
    if (magic != Magic || (version != Version && version != FirstVersion))
        return std::nullopt;
    in >> journal.path >> journal.stamp.size >> journal.stamp.modifiedNs >> journal.savedAtMs;
    if (version == FirstVersion)
        journal.setTexts = ~quint32(0);
    else
        in >> journal.setTexts;
    in >> count;
    if (in.status() != QDataStream::Ok || journal.path != path)
        return std::nullopt;
    // The count comes from the file, so no memory is reserved by it, and the loop stops once the
    // stream fails.
    while (journal.rows.size() < count && in.status() == QDataStream::Ok) {
        quint8 kind = 0;
        Row row;
        qint64 fileRow = -1;
        in >> kind >> fileRow;
        row.fileRow = fileRow;
        if (kind == Unchanged) {
            quint64 run = 0;
            in >> run;
            // An unchanged run must name at least one row the file has.
            if (run == 0 || fileRow < 0)
                return std::nullopt;
            row.count = qsizetype(run);
        } else {
            row.changed = true;
            in >> row.group >> row.texts >> row.fileFields;
            if (version != FirstVersion)
                in >> row.fileBytes;
        }
        journal.rows.push_back(std::move(row));
    }
    // A file cut off inside its last row still reaches the right count, as that row was added too;
    // only the status tells.
    if (in.status() != QDataStream::Ok || journal.rows.size() != count)
        return std::nullopt;
    return journal;
}

void TableJournal::remove(const QString &path)
{
    QFile::remove(journalPath(path));
}
