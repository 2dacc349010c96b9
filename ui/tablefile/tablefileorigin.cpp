#include "tablefileorigin.h"

#include "nativefilename.h"
#include <zarvel/core/systemerror.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

TableFileOrigin::Stamp stampFrom(const struct stat &status)
{
    return {qint64(status.st_size), qint64(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

} // namespace

std::optional<TableFileOrigin::Stamp> TableFileOrigin::stampOf(const QString &path)
{
    struct stat status = {};
    if (::stat(NativeFileName::encode(path).constData(), &status) != 0)
        return std::nullopt;
    return stampFrom(status);
}

bool TableFileOrigin::readBytes(QString *error, const Arrived &arrived)
{
    const int fd = ::open(NativeFileName::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status = {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int reason = errno;
        if (fd >= 0)
            ::close(fd);
        *error = u"Die Datei kann nicht gelesen werden (%1)"_s.arg(systemErrorText(reason));
        return false;
    }
    stamp = stampFrom(status);
    bytes.resize(qsizetype(status.st_size));
    qsizetype got = 0;
    errno = 0;
    // Heard of in chunks, so that what comes first can be used while the rest is read.
    constexpr qsizetype ChunkBytes = 8 * 1024 * 1024;
    bool stopped = arrived && !arrived(0);
    char *const data = bytes.data();
    while (!stopped && got < bytes.size()) {
        const qsizetype want = arrived ? std::min(ChunkBytes, bytes.size() - got) : bytes.size() - got;
        const ssize_t n = ::read(fd, data + got, size_t(want));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
        stopped = arrived && !arrived(got);
    }
    const int reason = errno;
    ::close(fd);
    if (stopped) {
        *error = u"Das Lesen wurde abgebrochen"_s;
        return false;
    }
    if (got != bytes.size()) {
        *error = got < bytes.size() && reason
                     ? u"Die Datei kann nicht gelesen werden (%1)"_s.arg(systemErrorText(reason))
                     : u"Die Datei ist beim Lesen kürzer geworden"_s;
        return false;
    }
    return true;
}
