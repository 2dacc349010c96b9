#include "paralleltablereader.h"

#include "quotescan.h"

#include <QString>
#include <QThread>

#include <chrono>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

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

// For a sink that takes no parts: a part's rows as one text and where each row's texts end in it,
// handed on row by row in order later.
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

// One part of the bytes and what became of it: its rows, first held in a sink of its own.
struct Part
{
    enum class State
    {
        Waiting,
        Done,
        Failed,
        NotUtf8
    };
    qsizetype begin = 0;
    qsizetype end = 0;
    std::unique_ptr<ModuleTableSink> sink; // one the target sink made, or rows
    PartRows *rows = nullptr;              // the sink, when it holds rows to hand over one by one
    State state = State::Waiting;
};

} // namespace

// What one read shares between its passes.
struct ParallelTableReader::Run
{
    Run(QByteArrayView bytes_, ModuleTableSink &sink_, const QString &name_, const Progress &progress_,
        const Arrival &arrival_)
        : bytes(bytes_), sink(sink_), name(name_), progress(progress_), arrival(arrival_)
    {}

    QByteArrayView bytes;
    ModuleTableSink &sink;
    const QString &name;
    const Progress &progress;
    const Arrival &arrival;
    int threads = 1;
    qsizetype partBytes = 1;
    qsizetype arrived = 0;
    qint64 shownFrom = 0; // where the bar stood when this pass began
    qint64 shown = 0;
    TableFormat format;

    qsizetype size() const { return bytes.size(); }
    // One look for more bytes, waiting a short while for want of them; false when they never come.
    bool look(qsizetype want, Outcome *outcome)
    {
        if (arrived >= want)
            return true;
        if (!arrival) {
            arrived = size();
            return true;
        }
        const qsizetype got = arrival(want);
        if (got < 0) {
            *outcome = Outcome::Short;
            return false;
        }
        arrived = std::clamp(got, arrived, size());
        return true;
    }
    bool goesOn(Outcome *outcome)
    {
        if (progress && !progress(shown, size())) {
            *outcome = Outcome::Cancelled;
            return false;
        }
        return true;
    }
    // Waits for want bytes, the bar and Cancel answering meanwhile.
    bool await(qsizetype want, Outcome *outcome)
    {
        while (arrived < want) {
            if (!look(want, outcome))
                return false;
            if (arrived < want && !goesOn(outcome))
                return false;
        }
        return true;
    }
    void showJoined(qsizetype end)
    {
        shown = shownFrom + qint64(double(size() - shownFrom) * double(end) / double(size()));
    }
};

ParallelTableReader::Status ParallelTableReader::readBytes(QByteArrayView bytes, ModuleTableSink &sink,
                                                           const QString &name, const Progress &progress,
                                                           const Arrival &arrival)
{
    m_inParts = false;
    m_again1252 = false;
    // The cores this process may run on: on a machine shared by pinning, more threads than those
    // only take turns with each other and with the user-interface thread.
    const int threads = m_threads > 0 ? m_threads : std::max(1, QThread::idealThreadCount());
    const qsizetype size = bytes.size();
    Run run(bytes, sink, name, progress, arrival);
    run.threads = threads;
    // At least a few parts per thread, so that the threads end about together.
    run.partBytes = std::min(m_partBytes, std::max<qsizetype>(256 * 1024, size / (qsizetype(threads) * 4)));
    Outcome outcome = Outcome::Single;
    // Fewer than a few parts are read by one thread: starting the threads costs more than they
    // save. Parts below a quarter MiB are only for tests.
    if (threads > 1 && size >= 8 * run.partBytes) {
        outcome = readParts(run, false);
        // Found early by the part that has it: the whole file is Windows-1252, read in parts again.
        if (outcome == Outcome::NotUtf8) {
            m_again1252 = true;
            run.shownFrom = run.shown;
            outcome = readParts(run, true);
        }
    }
    switch (outcome) {
    case Outcome::Done:
        m_inParts = true;
        m_format = run.format;
        m_error = ModuleTableReader::Error();
        m_error.file = name;
        return Status::Done;
    case Outcome::Single:
    case Outcome::NotUtf8:
        if (run.await(size, &outcome)) {
            // The bar goes on from where it stands, over the rest.
            const qint64 from = run.shown;
            const Progress rest = progress ? Progress([&](qint64 read, qint64 total) {
                return progress(from + qint64(double(total - from) * double(read) / double(total)), total);
            })
                                           : Progress();
            return readWhole(bytes, sink, name, rest);
        }
        break;
    case Outcome::Cancelled:
    case Outcome::Short:
        break;
    }
    sink.clear();
    if (outcome == Outcome::Cancelled)
        return Status::Cancelled;
    m_error = ModuleTableReader::Error();
    m_error.file = name;
    m_error.what = u"Die Datei ist beim Lesen kürzer geworden"_s;
    return Status::Failed;
}

ParallelTableReader::Outcome ParallelTableReader::readParts(Run &run, bool windows1252)
{
    const qsizetype size = run.size();
    const char *const data = run.bytes.data();
    ModuleTableSink &sink = run.sink;
    sink.clear();
    sink.expectBytes(size);
    Outcome outcome = Outcome::Single;

    std::mutex mutex;
    std::condition_variable changed; // a part was made or done, or the read stops
    std::vector<std::unique_ptr<Part>> parts;
    size_t nextToParse = 1; // the first part, with the header, is read here
    size_t joined = 0;
    bool madeAll = false;
    bool stop = false;
    std::atomic<bool> notUtf8 = false;
    // The parts made and not yet in the sink: a few per thread keep every thread busy while the
    // rows held beside the sink stay a small share of the file.
    const size_t ahead = size_t(run.threads) * 2;

    // The split: the part being made begins at partBegin; scanned holds how far its quotes were
    // counted (odd: an odd count) while its bytes arrived. A part ends past the first line end,
    // partBytes or more on, with an even count before it.
    qsizetype partBegin = 0;
    qsizetype scanned = 0;
    bool odd = false;
    const auto makePart = [&](qsizetype end) {
        auto part = std::make_unique<Part>();
        part->begin = partBegin;
        part->end = end;
        part->sink = sink.newPart();
        if (!part->sink) {
            auto rows = std::make_unique<PartRows>();
            part->rows = rows.get();
            part->sink = std::move(rows);
        }
        partBegin = scanned = end;
        odd = false;
        {
            const std::lock_guard lock(mutex);
            parts.push_back(std::move(part));
            madeAll = end >= size;
        }
        changed.notify_all();
    };
    // Makes the parts the arrived bytes allow, up to that many in all; returns the bytes wanted
    // next.
    const auto split = [&](size_t most) -> qsizetype {
        while (!madeAll && parts.size() < most) {
            const qsizetype target = std::min(size, partBegin + run.partBytes);
            if (scanned < target) {
                const qsizetype to = std::min(run.arrived, target);
                odd ^= QuoteScan::countQuotes(data + scanned, to - scanned) & 1;
                scanned = to;
                if (scanned < target)
                    return target;
            }
            if (target >= size) {
                makePart(size);
                break;
            }
            const char *lineEnd = QuoteScan::lineEndOutsideQuotes(data + scanned, data + run.arrived, odd);
            if (lineEnd < data + run.arrived) {
                makePart(lineEnd - data + 1);
                continue;
            }
            odd ^= QuoteScan::countQuotes(data + scanned, run.arrived - scanned) & 1;
            scanned = run.arrived;
            if (scanned >= size) {
                makePart(size);
                break;
            }
            return scanned + 1;
        }
        return run.arrived;
    };

    // The header's part first, read here: a header that does not end in it sends the file to the
    // single reader, as does a file that is one part.
    while (parts.empty()) {
        const qsizetype want = split(1);
        if (parts.empty() && !run.await(want, &outcome))
            return outcome;
    }
    if (madeAll)
        return Outcome::Single;
    {
        Part &head = *parts[0];
        ModuleTableReader reader;
        const QByteArrayView bytes = run.bytes.first(head.end);
        const Status status = windows1252 ? reader.readBytesAsWindows1252(bytes, *head.sink, run.name)
                                          : reader.readBytes(bytes, *head.sink, run.name);
        if (status != Status::Done)
            return Outcome::Single;
        run.format = reader.format();
        using File = TableFormat::Encoding;
        if (run.format.encoding != File::Utf8 && run.format.encoding != File::Windows1252)
            return Outcome::Single;
        head.state = Part::State::Done;
    }

    const TableFormat format = run.format;
    // Whatever a worker throws (running out of memory) ends its part, and the read throws it on
    // this thread once the workers are stopped.
    std::exception_ptr thrown;
    std::vector<std::jthread> workers;
    const auto stopWorkers = [&] {
        {
            const std::lock_guard lock(mutex);
            stop = true;
        }
        changed.notify_all();
        workers.clear(); // joined
    };
    // Also when this thread throws: the workers are never left waiting.
    struct Stopper
    {
        const decltype(stopWorkers) &stop;
        ~Stopper() { stop(); }
    } stopper{stopWorkers};
    for (int t = 0; t < run.threads; ++t)
        workers.emplace_back([&] {
            ModuleTableReader reader;
            for (;;) {
                Part *part = nullptr;
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return stop || nextToParse < parts.size() || madeAll; });
                    if (stop || nextToParse >= parts.size())
                        return;
                    part = parts[nextToParse++].get();
                }
                Part::State state = Part::State::Failed;
                try {
                    part->sink->expectBytes(part->end - part->begin);
                    const Status status = reader.readRows(
                        run.bytes.sliced(part->begin, part->end - part->begin), *part->sink, format);
                    state = status == Status::Done  ? Part::State::Done
                            : reader.foundNotUtf8() ? Part::State::NotUtf8
                                                    : Part::State::Failed;
                } catch (...) {
                    const std::lock_guard lock(mutex);
                    if (!thrown)
                        thrown = std::current_exception();
                }
                if (state == Part::State::NotUtf8)
                    notUtf8 = true;
                {
                    const std::lock_guard lock(mutex);
                    part->state = state;
                }
                changed.notify_all();
            }
        });
    const auto stopWith = [&](Outcome why) {
        stopWorkers();
        if (thrown)
            std::rethrow_exception(thrown);
        return why;
    };

    for (;;) {
        // What is done goes to the sink, in file order.
        for (;;) {
            Part *part = nullptr;
            {
                const std::lock_guard lock(mutex);
                if (joined < parts.size() && parts[joined]->state != Part::State::Waiting)
                    part = parts[joined].get();
            }
            if (!part)
                break;
            if (part->state == Part::State::NotUtf8)
                return stopWith(Outcome::NotUtf8);
            if (part->state == Part::State::Failed)
                return stopWith(Outcome::Single);
            if (part->rows)
                part->rows->handTo(sink);
            else
                sink.appendPart(*part->sink);
            part->sink.reset(); // its room goes too
            part->rows = nullptr;
            run.showJoined(part->end);
            {
                const std::lock_guard lock(mutex);
                ++joined;
            }
            if (!run.goesOn(&outcome))
                return stopWith(outcome);
        }
        if (notUtf8)
            return stopWith(Outcome::NotUtf8);
        bool all = false;
        {
            const std::lock_guard lock(mutex);
            all = madeAll && joined == parts.size();
        }
        if (all)
            break;
        if (!madeAll && parts.size() < joined + ahead) {
            const qsizetype want = split(joined + ahead);
            if (!madeAll && parts.size() < joined + ahead && !run.look(want, &outcome))
                return stopWith(outcome);
        } else {
            std::unique_lock lock(mutex);
            changed.wait_for(lock, std::chrono::milliseconds(20), [&] {
                return notUtf8 || (joined < parts.size() && parts[joined]->state != Part::State::Waiting);
            });
        }
        if (!run.goesOn(&outcome))
            return stopWith(outcome);
    }
    return stopWith(Outcome::Done);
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
