#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Replaces a file as a whole or not at all: the new bytes go to a temporary file in the same
// folder, which is flushed to the disk and then renamed over the file, and the folder is
// synced. The new file keeps the old one's permissions and, where the system lets it, its
// owner and group. Until commit() succeeds the old file stands as it was; a writer that goes
// without commit() removes its temporary file.
class SafeFileWriter
{
public:
    SafeFileWriter() = default;
    SafeFileWriter(const SafeFileWriter &) = delete;
    SafeFileWriter &operator=(const SafeFileWriter &) = delete;
    ~SafeFileWriter();

    // Opens the temporary file for path (a link is followed: the file it names is replaced).
    bool open(const QString &path);
    bool write(QByteArrayView bytes);
    bool commit();
    // Drops the temporary file; the old file stays.
    void abort();

    // Why the last call failed, in German, the system's reason included.
    const QString &errorString() const { return m_error; }

private:
    bool fail(const QString &what, int error);

    QByteArray m_target; // the file replaced, as the system names it
    QByteArray m_temporary;
    int m_fd = -1;
    QString m_error;
};
