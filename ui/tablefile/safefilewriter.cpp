/*
 * Writes new contents beside the target and swaps them in by a rename. The calls go open(),
 * write() as often as needed, then commit(); a descriptor of -1 means that no write is under way.
 * A step that fails goes through fail(), which drops the temporary file, so later write() and
 * commit() calls return false until open() succeeds again.
 */
#include "safefilewriter.h"

#include "nativefilename.h"
#include <zarvel/core/systemerror.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.first(slash);
}

// The umask can only be read by setting it, so it is put back at once. With 022, a new file gets
// 0666 & ~022 = 0644 in open().
mode_t currentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

SafeFileWriter::~SafeFileWriter()
{
    abort();
}

bool SafeFileWriter::fail(const QString &what, int error)
{
    m_error = error ? u"%1 (%2)"_s.arg(what, systemErrorText(error)) : what;
    abort();
    return false;
}

bool SafeFileWriter::open(const QString &path)
{
    abort();
    m_error.clear();
    m_target = NativeFileName::encode(path);
    // A link stays a link: the file it points to is the one replaced.
    if (char resolved[PATH_MAX]; ::realpath(m_target.constData(), resolved))
        m_target = QByteArray(resolved);
    const QByteArray folder = folderOf(m_target);
    const QByteArray name = m_target.sliced(folder.size() == 1 && folder[0] == '/' ? 1 : folder.size() + 1);
    m_temporary = folder + (folder.endsWith('/') ? "" : "/") + '.' + name + ".XXXXXX";
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0) {
        // No file was made, so abort() must find no name to remove.
        m_temporary.clear();
        return fail(u"Im Ordner kann keine Datei angelegt werden"_s, errno);
    }
    struct stat status = {};
    // The owner goes first, since changing it can clear the set-user-ID and set-group-ID bits,
    // which fchmod then sets again.
    if (::stat(m_target.constData(), &status) == 0) {
        // Owner and group only where the system lets the writer give them; the mode always.
        if (::fchown(m_fd, status.st_uid, status.st_gid) != 0 && errno != EPERM)
            return fail(u"Der Besitzer der Datei kann nicht übernommen werden"_s, errno);
        if (::fchmod(m_fd, status.st_mode & 07777) != 0)
            return fail(u"Die Rechte der Datei können nicht übernommen werden"_s, errno);
    } else if (::fchmod(m_fd, 0666 & ~currentUmask()) != 0) {
        return fail(u"Die Rechte der Datei können nicht gesetzt werden"_s, errno);
    }
    return true;
}

bool SafeFileWriter::write(QByteArrayView bytes)
{
    if (m_fd < 0)
        return false;
    const char *data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop goes on from where it stopped.
        const ssize_t n = ::write(m_fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return fail(u"Die Datei kann nicht geschrieben werden"_s, errno);
        data += n;
        left -= n;
    }
    return true;
}

bool SafeFileWriter::commit()
{
    if (m_fd < 0)
        return false;
    // The contents must be on the disk before the rename, else a crash could leave the name on an
    // incomplete file.
    if (::fsync(m_fd) != 0)
        return fail(u"Die Datei kann nicht auf den Datenträger geschrieben werden"_s, errno);
    // Given up before close(), so that abort() cannot close the same descriptor a second time when
    // this or the rename fails.
    const int fd = std::exchange(m_fd, -1);
    if (::close(fd) != 0) {
        m_fd = -1;
        return fail(u"Die Datei kann nicht geschlossen werden"_s, errno);
    }
    if (::rename(m_temporary.constData(), m_target.constData()) != 0)
        return fail(u"Die Datei kann nicht ersetzt werden"_s, errno);
    // The temporary name went with the rename; with it cleared, a later abort() has nothing to
    // unlink.
    m_temporary.clear();
    // The rename itself reaches the disk only with its folder.
    const int folder = ::open(folderOf(m_target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void SafeFileWriter::abort()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(m_temporary.constData());
        m_temporary.clear();
    }
}
