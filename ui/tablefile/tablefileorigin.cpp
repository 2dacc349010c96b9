/*
 * Loads a regular file into memory in chunks of 8 MiB and stamps it with its size and modification
 * time for later comparison. The buffer gets its full size first, then one or four threads claim
 * chunks by a shared counter and fill separate ranges of it. A mutex guards the record of finished
 * chunks, whose unbroken run from the start is what the listener is told of.
 */
#include "tablefileorigin.h"

#include "nativefilename.h"
#include <zarvel/core/systemerror.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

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
    // Without O_NONBLOCK, opening a named pipe would wait for a writer before the check for a
    // regular file could refuse it.
    const int fd = ::open(NativeFileName::encode(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat status = {};
    if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int reason = errno;
        if (fd >= 0)
            ::close(fd);
        *error = u"Die Datei kann nicht gelesen werden (%1)"_s.arg(systemErrorText(reason));
        return false;
    }
    // Taken from the open descriptor before the first read, so it belongs to the file being read
    // even if the path is given to another file meanwhile.
    stamp = stampFrom(status);
    bytes.resize(qsizetype(status.st_size));
    // Heard of in chunks, so that what comes first can be used while the rest is read; read by
    // a few threads at once then, so the reading keeps pace while all cores parse.
    constexpr qsizetype ChunkBytes = 8 * 1024 * 1024;
    const qsizetype size = bytes.size();
    // Rounded up: 20 MiB make 3 chunks, the last of 4 MiB; an empty file makes none, so no read is
    // tried.
    const size_t chunks = size_t((size + ChunkBytes - 1) / ChunkBytes);
    char *const data = bytes.data();
    std::mutex mutex;
    std::vector<bool> done(chunks, false);
    size_t prefix = 0; // chunks read from the start on, all told of
    std::atomic<size_t> next = 0;
    std::atomic<bool> stopped = arrived && !arrived(0);
    qsizetype got = 0; // bytes read before the first failure, whole chunks counted
    bool failed = false;
    int reason = 0;
    const auto readChunks = [&] {
        for (size_t chunk; !stopped && (chunk = next++) < chunks;) {
            const qsizetype from = qsizetype(chunk) * ChunkBytes;
            const qsizetype want = std::min(ChunkBytes, size - from);
            qsizetype have = 0;
            int why = 0;
            while (have < want) {
                // pread takes its offset with the call, so the threads can share one descriptor.
                const ssize_t n = ::pread(fd, data + from + have, size_t(want - have), off_t(from + have));
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0) {
                    why = n < 0 ? errno : 0;
                    break;
                }
                have += n;
            }
            const std::lock_guard lock(mutex);
            if (have < want) {
                // Of several failures, the one nearest the start of the file is reported.
                if (!failed || from + have < got) {
                    got = from + have;
                    reason = why;
                }
                failed = true;
                stopped = true;
                return;
            }
            done[chunk] = true;
            const size_t before = prefix;
            // With chunks 0 and 2 done, prefix is 1; once chunk 1 is in, it moves to 3 and the
            // listener hears of 24 MiB in one step.
            while (prefix < chunks && done[prefix])
                ++prefix;
            if (!failed)
                got = std::min(size, qsizetype(prefix) * ChunkBytes);
            // Called under the lock, so the counts reach the listener one at a time and rising,
            // though perhaps from a helper thread.
            if (arrived && prefix != before && !failed && !arrived(got))
                stopped = true;
        }
    };
    {
        const int readers = arrived && chunks > 8 ? 4 : 1;
        // The helpers are joined as this block ends, before fd is closed and the results are read
        // without the lock.
        std::vector<std::jthread> helpers;
        for (int t = 1; t < readers; ++t)
            helpers.emplace_back(readChunks);
        readChunks();
    }
    ::close(fd);
    if (stopped && !failed) {
        *error = u"Das Lesen wurde abgebrochen"_s;
        return false;
    }
    if (failed) {
        *error = got < bytes.size() && reason
                     ? u"Die Datei kann nicht gelesen werden (%1)"_s.arg(systemErrorText(reason))
                     : u"Die Datei ist beim Lesen kürzer geworden"_s;
        return false;
    }
    return true;
}
