#include "tableloader.h"

#include "rowstiming.h"
#include "sortpreparation.h"
#include "sqliterowsource.h"
#include "windowedrows.h"

#include "databasereader.h"
#include "listcontentsink.h"
#include "moduletablereader.h"
#include "nativefilename.h"
#include "paralleltablereader.h"
#include "postgresrowsource.h"
#include "sampletable.h"
#include <zarvel/core/textexcerpt.h>

#include <functional>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

using Zarvel::TGroupListContent;

using namespace Qt::StringLiterals;

// What the reading thread and the user-interface thread share: the thread writes the counts
// and, before it ends, the result; the user-interface thread reads the result once it has ended.
struct TableLoader::Job
{
    QString path;
    QString label; // what the dialog says is going on
    std::function<void(Job &)> work;
    std::atomic<qint64> bytesRead{0};
    std::atomic<qint64> bytesTotal{0};
    std::atomic<bool> cancel{false};
    TGroupListContent content;
    TableFileOrigin origin;
    // Of a windowed read: the source, and the groups the content holds places for.
    std::unique_ptr<RowSource> source;
    std::vector<RowSource::Group> groups;
    QString table;                       // of a database, the one read
    std::set<std::pair<int, int>> ready; // of an SQLite file, the orders whose keys the side data holds
    ModuleTableReader::Status status = ModuleTableReader::Status::Failed;
    QString message;
};

namespace {
constexpr int DialogSteps = 1000;
} // namespace

TableLoader::TableLoader(QWidget *dialogParent)
    : QObject(dialogParent), m_dialogParent(dialogParent), m_sideDirectory(defaultSideDirectory())
{
    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    m_delay->setInterval(DialogDelayMs);
    connect(m_delay, &QTimer::timeout, this, &TableLoader::showDialog);
    m_poll = new QTimer(this);
    m_poll->setInterval(50);
    connect(m_poll, &QTimer::timeout, this, &TableLoader::updateDialog);
}

TableLoader::~TableLoader()
{
    // A running QThread must not be destroyed, so the wait comes before the delete.
    if (m_thread) {
        m_job->cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

QString TableLoader::defaultSideDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + u"/sqlite"_s;
}

namespace {

// Reads origin's file into its bytes on a thread of its own while the parallel reader parses
// them as they arrive, so neither waits for the other; false, with origin reset, when the file
// could not be read so (or changed), for the single reader to read it and word why.
bool readArriving(TableFileOrigin &origin, ModuleTableSink &sink, const TableFileOrigin::Stamp &before,
                  const ModuleTableReader::Progress &progress, ModuleTableReader::Status *status,
                  QString *message, QString *problem)
{
    std::mutex mutex;
    std::condition_variable changed;
    qsizetype got = -1;
    bool ended = false, readOk = false;
    // Stopped and joined however this function is left, an exception of the parse included.
    std::jthread reading([&](std::stop_token stop) {
        const bool ok = origin.readBytes(problem, [&](qsizetype bytesRead) {
            {
                const std::lock_guard lock(mutex);
                got = bytesRead;
            }
            changed.notify_all();
            return !stop.stop_requested();
        });
        {
            const std::lock_guard lock(mutex);
            ended = true;
            readOk = ok;
        }
        changed.notify_all();
    });
    const auto stopReading = [&] {
        reading.request_stop();
        reading.join();
    };
    {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return got >= 0 || ended; });
    }
    // The size and stamp are set before the first bytes are told of.
    if (got < 0 || origin.stamp != before) {
        stopReading();
        origin = TableFileOrigin();
        return false;
    }
    const auto arrival = [&](qsizetype want) -> qsizetype {
        std::unique_lock lock(mutex);
        changed.wait_for(lock, std::chrono::milliseconds(20), [&] { return got >= want || ended; });
        return ended && !readOk ? -1 : got;
    };
    ParallelTableReader reader;
    const QByteArrayView bytes(origin.bytes.constData(), origin.bytes.size());
    *status = reader.readBytes(bytes, sink, origin.path, progress, arrival);
    stopReading();
    if (!readOk && *status != ModuleTableReader::Status::Cancelled) {
        sink.clear();
        origin = TableFileOrigin();
        return false;
    }
    if (*status == ModuleTableReader::Status::Failed) {
        ModuleTableReader::Error error = reader.error();
        error.file = NativeFileName::shown(error.file);
        *message = error.message();
    }
    if (*status != ModuleTableReader::Status::Done)
        origin = TableFileOrigin();
    else
        origin.format = reader.format();
    return true;
}

} // namespace

bool TableLoader::load(const QString &path, int lookupColumn)
{
    if (DatabaseReader::recognises(path))
        return loadDatabase(path, QString(), lookupColumn);
    auto job = std::make_shared<Job>();
    job->path = path;
    // The name is the file's, not ours: shown as plain text, never read as mark-up (an image tag
    // in it would load that image, a huge one blow the dialog up), and only its beginning.
    job->label = u"„%1“ wird gelesen …"_s.arg(textExcerpt(NativeFileName::shown(QFileInfo(path).fileName())));
    job->work = [](Job &self) {
        ListContentSink sink(self.content, &self.origin.rowGroups);
        const std::optional<TableFileOrigin::Stamp> before = TableFileOrigin::stampOf(self.path);
        const auto progress = [&self](qint64 read, qint64 total) {
            self.bytesRead = read;
            self.bytesTotal = total;
            return !self.cancel;
        };
        // The bytes are kept as read, to write back what is not changed as it stands: parsed on
        // all cores as they arrive, read on a thread of their own. A file that cannot be read so,
        // or changes meanwhile, goes the single reader's way, which words why.
        self.origin.path = self.path;
        QString problem;
        if (before &&
            readArriving(self.origin, sink, *before, progress, &self.status, &self.message, &problem))
            return;
        self.origin = TableFileOrigin();
        ModuleTableReader reader;
        self.status = reader.read(self.path, sink, progress);
        if (self.status == ModuleTableReader::Status::Failed) {
            // The box names the file as a person reads it, a byte that is no text marked.
            ModuleTableReader::Error error = reader.error();
            error.file = NativeFileName::shown(error.file);
            self.message = error.message();
        }
        if (self.status != ModuleTableReader::Status::Done)
            return;
        self.origin.path = self.path;
        self.origin.format = reader.format();
        if (self.origin.readBytes(&problem) && self.origin.stamp == before)
            return;
        ModuleTableReader::Error error;
        error.file = NativeFileName::shown(self.path);
        error.what = problem.isEmpty() ? u"Die Datei hat sich beim Lesen geändert"_s : problem;
        self.message = error.message();
        self.status = ModuleTableReader::Status::Failed;
        self.content.clear();
        self.origin = TableFileOrigin();
    };
    return start(job, lookupColumn);
}

bool TableLoader::loadDatabase(const QString &location, const QString &table, int lookupColumn)
{
    auto job = std::make_shared<Job>();
    job->path = location;
    job->label = u"„%1“ wird gelesen …"_s.arg(textExcerpt(DatabaseReader::shownName(location)));
    const bool windowedFile =
        DatabaseReader::isSqliteFile(location) && QFileInfo(location).size() >= m_windowedBytes;
    job->work = [table, windowedFile, windowedBytes = m_windowedBytes, side = m_sideDirectory](Job &self) {
        const auto progress = [&self](qint64 read, qint64 total) {
            self.bytesRead = read;
            self.bytesTotal = total;
            return !self.cancel;
        };
        const auto statusOf = [](RowSource::Status status) {
            return status == RowSource::Status::Done     ? ModuleTableReader::Status::Done
                   : status == RowSource::Status::Failed ? ModuleTableReader::Status::Failed
                                                         : ModuleTableReader::Status::Cancelled;
        };
        std::unique_ptr<RowSource> source =
            DatabaseReader::open(self.path, table, &self.message, &self.cancel, side);
        if (!source) {
            self.status = self.message.isEmpty() ? ModuleTableReader::Status::Cancelled
                                                 : ModuleTableReader::Status::Failed;
            return;
        }
        self.table = source->table();
        const auto failedWith = [&self](RowSource &from) {
            self.message = DatabaseReader::failure(self.path, from.errorMessage());
        };
        // A server's table of windowedBytes or more is shown as a big file is: the rows stay on
        // the server, and the window reads what the list shows.
        bool windowed = windowedFile;
        if (auto *server = dynamic_cast<PostgresRowSource *>(source.get())) {
            qint64 bytes = 0;
            self.status = statusOf(server->tableBytes(&bytes));
            if (self.status != ModuleTableReader::Status::Done) {
                if (self.status == ModuleTableReader::Status::Failed)
                    failedWith(*server);
                return;
            }
            windowed = bytes >= windowedBytes;
        }
        if (windowed) {
            self.status = statusOf(source->groups(&self.groups, progress));
            if (self.status == ModuleTableReader::Status::Failed)
                failedWith(*source);
            if (auto *file = dynamic_cast<SqliteRowSource *>(source.get());
                file && self.status == ModuleTableReader::Status::Done) {
                for (const RowSource::Order::Kind kind :
                     {RowSource::Order::Text, RowSource::Order::TextCase, RowSource::Order::Numeric,
                      RowSource::Order::Date}) {
                    for (int column = 0; column < RowSource::ColumnCount; ++column) {
                        if (file->hasKeys({kind, column, false}))
                            self.ready.insert({int(kind), column});
                    }
                }
            }
            qCDebug(lcZarvelTiming, "groups read: %lld ms after start", RowsTiming::sinceStart());
            if (self.status == ModuleTableReader::Status::Done &&
                !WindowedRows::placesFor(self.groups, self.content, progress))
                self.status = ModuleTableReader::Status::Cancelled;
            qCDebug(lcZarvelTiming, "rows placed: %lld ms after start", RowsTiming::sinceStart());
            // The worker of the window takes the source on the user-interface thread.
            source->watchCancel(nullptr);
            self.source = std::move(source);
            return;
        }
        ListContentSink sink(self.content);
        self.status = statusOf(source->readAll(sink, progress));
        if (self.status == ModuleTableReader::Status::Failed)
            failedWith(*source);
    };
    return start(job, lookupColumn);
}

bool TableLoader::loadSample(qint64 rows, int lookupColumn)
{
    const QString label =
        u"%1 Beispielzeilen werden erzeugt …"_s.arg(QLocale(QLocale::German).toString(rows));
    return loadWith(
        label,
        [rows](ModuleTableSink &sink, const Progress &progress) {
            return SampleTable::fill(sink, rows, progress);
        },
        lookupColumn);
}

bool TableLoader::loadWith(const QString &label, Fill fill, int lookupColumn)
{
    auto job = std::make_shared<Job>();
    job->label = label;
    job->work = [fill = std::move(fill)](Job &self) {
        ListContentSink sink(self.content);
        const bool done = fill(sink, [&self](qint64 made, qint64 total) {
            self.bytesRead = made;
            self.bytesTotal = total;
            return !self.cancel;
        });
        self.status = done ? ModuleTableReader::Status::Done : ModuleTableReader::Status::Cancelled;
    };
    return start(job, lookupColumn);
}

// An exception must not leave the thread's function: that would end the program. Whatever the
// work throws ends the read as a failure the user sees in the error box. The content read so
// far goes first, so a read that ran out of memory has room again to say so.
void TableLoader::runJob(Job &job) noexcept
{
    std::exception_ptr error;
    try {
        job.work(job);
        return;
    } catch (...) {
        error = std::current_exception();
    }
    job.content = TGroupListContent();
    job.status = ModuleTableReader::Status::Failed;
    const QString outOfMemory = u"Für die Tabelle reicht der Arbeitsspeicher nicht"_s;
    try {
        QString what = u"Die Tabelle kann nicht gelesen werden"_s;
        try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc &) {
            what = outOfMemory;
        } catch (const std::exception &e) {
            if (*e.what())
                what = QString::fromUtf8(e.what());
        } catch (...) {
        }
        job.message =
            job.path.isEmpty()
                ? what
                : u"„%1“: %2"_s.arg(textExcerpt(NativeFileName::shown(QFileInfo(job.path).fileName())), what);
    } catch (...) {
        job.message = outOfMemory;
    }
}

bool TableLoader::start(const std::shared_ptr<Job> &job, int lookupColumn)
{
    if (m_thread)
        return false;
    m_job = job;
    m_job->content.setLookupColumn(lookupColumn);
    m_thread = QThread::create([job] { runJob(*job); });
    connect(m_thread, &QThread::finished, this, &TableLoader::jobDone);
    m_delay->start();
    m_thread->start();
    return true;
}

TGroupListContent TableLoader::takeContent()
{
    return std::exchange(m_content, TGroupListContent());
}

TableFileOrigin TableLoader::takeOrigin()
{
    return std::exchange(m_origin, TableFileOrigin());
}

void TableLoader::showDialog()
{
    if (!m_thread || m_dialog)
        return;
    auto *dialog = new QProgressDialog(m_dialogParent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(m_dialogParent ? m_dialogParent->window()->windowTitle() : QString());
    auto *label = new QLabel(dialog);
    label->setTextFormat(Qt::PlainText);
    label->setText(m_job->label);
    dialog->setLabel(label);
    dialog->setCancelButtonText(u"Abbrechen"_s);
    dialog->setRange(0, DialogSteps);
    dialog->setMinimumDuration(0);
    // The dialog goes when the read ends, not when the bar is full.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    std::shared_ptr<Job> job = m_job;
    connect(dialog, &QProgressDialog::canceled, this, [job] { job->cancel = true; });
    m_dialog = dialog;
    updateDialog();
    dialog->show();
    m_poll->start();
}

void TableLoader::updateDialog()
{
    if (!m_dialog || !m_job)
        return;
    const qint64 total = m_job->bytesTotal;
    const qint64 read = m_job->bytesRead;
    // Scaled to steps because byte counts may exceed an int: 300 of 1200 bytes give 250. An
    // unknown total shows 0.
    m_dialog->setValue(total > 0 ? int(std::min<qint64>(read, total) * DialogSteps / total) : 0);
}

void TableLoader::jobDone()
{
    m_delay->stop();
    m_poll->stop();
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    m_thread->deleteLater();
    m_thread = nullptr;
    std::shared_ptr<Job> job = std::exchange(m_job, nullptr);
    if (!job->cancel && job->status == ModuleTableReader::Status::Done) {
        m_content = std::move(job->content);
        m_origin = std::move(job->origin);
        m_database = job->table.isEmpty() ? ShownDatabase{} : ShownDatabase{job->path, job->table, nullptr};
        WindowedRows *rows = nullptr;
        SortPreparation *preparation = nullptr;
        if (job->source) {
            m_database.source = job->source.get();
            const bool file = dynamic_cast<SqliteRowSource *>(job->source.get()) != nullptr;
            qint64 total = 0;
            for (const RowSource::Group &group : job->groups)
                total += group.rows;
            rows = new WindowedRows(std::move(job->source), std::move(job->groups), this);
            m_content.setRowProvider(rows);
            // A file's sort keys are made with the user's consent first; a server makes its own.
            if (file) {
                preparation = new SortPreparation(rows, {job->path, job->table, m_sideDirectory, total},
                                                  std::move(job->ready), m_dialogParent, this);
                preparation->setAskRows(m_sortQuestionRows);
                connect(preparation, &SortPreparation::failed, this, &TableLoader::failed);
                m_content.setRowProvider(preparation);
            }
            // The window's source is gone for good once a query failed (the server went away,
            // the file vanished): one box says so, not one per block asked for.
            connect(rows, &WindowedRows::failed, this,
                    [this, rows, location = job->path](const QString &what) {
                        if (rows != m_windowed || std::exchange(m_windowFailed, true))
                            return;
                        emit failed(DatabaseReader::failure(location, what));
                    });
            m_windowFailed = false;
        }
        // The rows shown until now go once the new content has taken their place.
        m_windowed = rows;
        m_preparation = preparation;
        QObject *owner = preparation ? static_cast<QObject *>(preparation) : rows;
        if (QObject *before = std::exchange(m_rowsOwner, owner))
            before->deleteLater();
        emit loaded(job->path);
    } else if (!job->cancel && job->status == ModuleTableReader::Status::Failed) {
        emit failed(job->message);
    }
    emit finished();
}

void TableLoader::setDialogDelay(int ms)
{
    m_delay->setInterval(ms);
}
