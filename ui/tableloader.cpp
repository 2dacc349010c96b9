#include "tableloader.h"

#include "listcontentsink.h"
#include "moduletablereader.h"
#include "nativefilename.h"
#include <zarvel/core/textexcerpt.h>

#include <QFileInfo>
#include <QLabel>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include <atomic>

using namespace Qt::StringLiterals;

// What the reading thread and the user-interface thread share: the thread writes the counts
// and, before it ends, the result; the user-interface thread reads the result once it has ended.
struct TableLoader::Job
{
    QString path;
    std::atomic<qint64> bytesRead{0};
    std::atomic<qint64> bytesTotal{0};
    std::atomic<bool> cancel{false};
    TGroupListContent content;
    ModuleTableReader::Status status = ModuleTableReader::Status::Failed;
    QString message;
};

namespace {
constexpr int DialogSteps = 1000;
}

TableLoader::TableLoader(QWidget *dialogParent) : QObject(dialogParent), m_dialogParent(dialogParent)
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
    if (m_thread) {
        m_job->cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

bool TableLoader::load(const QString &path, int lookupColumn)
{
    if (m_thread)
        return false;
    m_job = std::make_shared<Job>();
    m_job->path = path;
    m_job->content.setLookupColumn(lookupColumn);
    std::shared_ptr<Job> job = m_job;
    m_thread = QThread::create([job] {
        ModuleTableReader reader;
        ListContentSink sink(job->content);
        job->status = reader.read(job->path, sink, [&job](qint64 read, qint64 total) {
            job->bytesRead = read;
            job->bytesTotal = total;
            return !job->cancel;
        });
        if (job->status == ModuleTableReader::Status::Failed) {
            // The box names the file as a person reads it, a byte that is no text marked.
            ModuleTableReader::Error error = reader.error();
            error.file = NativeFileName::shown(error.file);
            job->message = error.message();
        }
    });
    connect(m_thread, &QThread::finished, this, &TableLoader::jobDone);
    m_delay->start();
    m_thread->start();
    return true;
}

TGroupListContent TableLoader::takeContent()
{
    return std::exchange(m_content, TGroupListContent());
}

void TableLoader::showDialog()
{
    if (!m_thread || m_dialog)
        return;
    auto *dialog = new QProgressDialog(m_dialogParent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(m_dialogParent ? m_dialogParent->window()->windowTitle() : QString());
    // The name is the file's, not ours: shown as plain text, never read as mark-up (an image tag
    // in it would load that image, a huge one blow the dialog up), and only its beginning.
    auto *label = new QLabel(dialog);
    label->setTextFormat(Qt::PlainText);
    label->setText(
        u"„%1“ wird gelesen …"_s.arg(textExcerpt(NativeFileName::shown(QFileInfo(m_job->path).fileName()))));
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
