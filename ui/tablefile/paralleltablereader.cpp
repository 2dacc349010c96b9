#include "paralleltablereader.h"

#include "quotescan.h"

#include <QString>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

namespace {

constexpr int Texts = ModuleTableSink::ColumnCount + 1; // the group, then the data columns

// Room mapped from the system and given back to it whole when freed. The parts' rows are made on
// the workers' threads: from the heap, their freed room would stay resident in those threads'
// arenas beside the loaded list.
template <typename T> struct MappedAllocator
{
    using value_type = T;
    MappedAllocator() = default;
    template <typename U> MappedAllocator(const MappedAllocator<U> &) {}
    T *allocate(size_t n)
    {
        void *room =
            ::mmap(nullptr, n * sizeof(T), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (room == MAP_FAILED)
            throw std::bad_alloc();
        return static_cast<T *>(room);
    }
    void deallocate(T *room, size_t n) { ::munmap(room, n * sizeof(T)); }
    friend bool operator==(const MappedAllocator &, const MappedAllocator &) { return true; }
};

// A part's rows as one text and where each row's texts end in it, handed on in order later.
class PartRows final : public ModuleTableSink
{
public:
    void appendRow(QStringView group, const QStringView (&texts)[ColumnCount]) override
    {
        add(group);
        for (const QStringView text : texts)
            add(text);
    }
    void clear() override
    {
        m_text.clear();
        m_ends.clear();
    }
    // A character at most per byte, and a row of seven texts takes at least 7 bytes.
    void expectBytes(qint64 bytes) override
    {
        m_text.reserve(size_t(bytes));
        m_ends.reserve(size_t(bytes));
    }

    void handTo(ModuleTableSink &sink) const
    {
        const QStringView text(m_text.data(), qsizetype(m_text.size()));
        qsizetype begin = 0;
        QStringView texts[ColumnCount];
        for (size_t row = 0; row < m_ends.size(); row += Texts) {
            const QStringView group = text.sliced(begin, m_ends[row] - begin);
            begin = m_ends[row];
            for (int i = 0; i < ColumnCount; ++i) {
                const qsizetype end = m_ends[row + 1 + size_t(i)];
                texts[i] = text.sliced(begin, end - begin);
                begin = end;
            }
            sink.appendRow(group, texts);
        }
    }

private:
    void add(QStringView text)
    {
        m_text.insert(m_text.end(), text.utf16(), text.utf16() + text.size());
        m_ends.push_back(qsizetype(m_text.size()));
    }

    std::vector<char16_t, MappedAllocator<char16_t>> m_text;
    std::vector<qsizetype, MappedAllocator<qsizetype>> m_ends;
};

struct Part
{
    qsizetype begin = 0;
    qsizetype end = 0;
    PartRows rows;
    bool done = false;
    bool ok = false;
};

// The part's ends: past line ends at about every partBytes that the quotes' count puts outside
// quoted fields, counted in parallel per stretch and then summed in order.
std::vector<qsizetype> splitPoints(QByteArrayView bytes, qsizetype from, qsizetype partBytes, int threads)
{
    const qsizetype size = bytes.size();
    std::vector<qsizetype> starts;
    for (qsizetype at = from; at < size; at += partBytes)
        starts.push_back(at);
    std::vector<qsizetype> quotes(starts.size(), 0);
    {
        std::atomic<size_t> next = 0;
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (size_t i; (i = next++) < starts.size();) {
                    const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : size;
                    quotes[i] = QuoteScan::countQuotes(bytes.data() + starts[i], end - starts[i]);
                }
            });
    }
    std::vector<qsizetype> ends;
    bool odd = false; // quotes before starts[i], counted from from
    qsizetype last = from;
    for (size_t i = 1; i < starts.size(); ++i) {
        odd ^= quotes[i - 1] & 1;
        if (starts[i] < last)
            continue;
        const char *lineEnd =
            QuoteScan::lineEndOutsideQuotes(bytes.data() + starts[i], bytes.data() + size, odd);
        const qsizetype end = lineEnd - bytes.data() + (lineEnd < bytes.data() + size);
        // No line end to split at from here on: the later stretches need no search of their own,
        // which would make the search quadratic.
        if (end >= size)
            break;
        if (end > last)
            ends.push_back(last = end);
    }
    ends.push_back(size);
    return ends;
}

} // namespace

ParallelTableReader::Status ParallelTableReader::readBytes(QByteArrayView bytes, ModuleTableSink &sink,
                                                           const QString &name, const Progress &progress)
{
    m_inParts = false;
    const int threads = m_threads > 0 ? m_threads : int(std::max(1u, std::thread::hardware_concurrency()));
    const qsizetype size = bytes.size();
    // The first part reads the header alone, before the others can start: a header that does
    // not end in it sends the file to the single reader.
    const qsizetype headBytes = std::min(size, m_partBytes);
    // Fewer than a few parts are read by one thread: starting the threads costs more than they
    // save, and the rows read ahead would be most of the file.
    if (threads == 1 || size < 8 * m_partBytes)
        return readWhole(bytes, sink, name, progress);
    const char *headEnd = QuoteScan::lineEndOutsideQuotes(
        bytes.data() + headBytes, bytes.data() + size, QuoteScan::countQuotes(bytes.data(), headBytes) & 1);
    const qsizetype first = headEnd - bytes.data() + (headEnd < bytes.data() + size);
    if (first >= size)
        return readWhole(bytes, sink, name, progress);

    sink.clear();
    sink.expectBytes(size);
    std::vector<qsizetype> ends = splitPoints(bytes, first, m_partBytes, threads);
    std::vector<Part> parts(ends.size() + 1);
    parts[0].end = first;
    for (size_t i = 0; i < ends.size(); ++i) {
        parts[i + 1].begin = parts[i].end;
        parts[i + 1].end = ends[i];
    }

    ModuleTableReader head;
    if (head.readBytes(bytes.first(first), parts[0].rows, name) != Status::Done)
        return readWhole(bytes, sink, name, progress);
    const TableFormat format = head.format();
    using File = TableFormat::Encoding;
    if (format.encoding != File::Utf8 && format.encoding != File::Windows1252)
        return readWhole(bytes, sink, name, progress);
    parts[0].done = parts[0].ok = true;

    std::mutex mutex;
    std::condition_variable partDone;
    std::atomic<size_t> next = 1;
    std::atomic<bool> stop = false;
    // Parts are read at most this far ahead of the one going to the sink, so that the rows held
    // beside the list stay a few parts' worth.
    const size_t ahead = size_t(threads);
    size_t handed = 0;
    std::condition_variable partHanded;
    std::vector<std::jthread> workers;
    const int workerCount = int(std::min<size_t>(size_t(threads), parts.size() - 1));
    for (int t = 0; t < workerCount; ++t)
        workers.emplace_back([&] {
            ModuleTableReader reader;
            for (size_t i; !stop && (i = next++) < parts.size();) {
                {
                    std::unique_lock lock(mutex);
                    partHanded.wait(lock, [&] { return stop || i < handed + ahead; });
                }
                if (stop)
                    return;
                Part &part = parts[i];
                part.rows.expectBytes(part.end - part.begin);
                const bool ok = reader.readRows(bytes.sliced(part.begin, part.end - part.begin), part.rows,
                                                format) == Status::Done;
                {
                    const std::lock_guard lock(mutex);
                    part.ok = ok;
                    part.done = true;
                }
                partDone.notify_all();
            }
        });
    const auto stopWorkers = [&] {
        {
            const std::lock_guard lock(mutex);
            stop = true;
        }
        partHanded.notify_all();
        workers.clear(); // joined
    };

    for (size_t i = 0; i < parts.size(); ++i) {
        {
            std::unique_lock lock(mutex);
            partDone.wait(lock, [&] { return parts[i].done; });
        }
        if (!parts[i].ok) {
            stopWorkers();
            // The bar goes on from where it stands, over the rest.
            const qint64 from = parts[i].begin;
            const Progress rest = progress ? Progress([&](qint64 read, qint64 total) {
                return progress(from + qint64(double(total - from) * double(read) / double(total)), total);
            })
                                           : Progress();
            return readWhole(bytes, sink, name, rest);
        }
        parts[i].rows.handTo(sink);
        parts[i].rows.clear();
        parts[i].rows = PartRows(); // its room goes too
        {
            const std::lock_guard lock(mutex);
            handed = i + 1;
        }
        partHanded.notify_all();
        if (progress && !progress(parts[i].end, size)) {
            stopWorkers();
            sink.clear();
            return Status::Cancelled;
        }
    }
    workers.clear();
    m_inParts = true;
    m_format = format;
    m_error = ModuleTableReader::Error();
    m_error.file = name;
    return Status::Done;
}

ParallelTableReader::Status ParallelTableReader::readWhole(QByteArrayView bytes, ModuleTableSink &sink,
                                                           const QString &name, const Progress &progress)
{
    ModuleTableReader reader;
    const Status status = reader.readBytes(bytes, sink, name, progress);
    m_error = reader.error();
    m_format = reader.format();
    return status;
}
