/*
 * Forwards sorts to the rows, or holds one back until its keys exist. sortRows() parks such a sort
 * in m_pending and queues ask(); a yes leads to make(), whose thread fills a Job, and made() then
 * runs on the user-interface thread and either sorts again or, through keepOrder(), returns to
 * m_shown, the last sort forwarded. The Job is held by shared pointers, so the thread never
 * touches this object; only the Job's atomics may be read while the thread runs.
 */
#include "sortpreparation.h"

#include "columnorder.h"
#include "databasereader.h"
#include "sqliterowsource.h"
#include "windowedrows.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/core/textexcerpt.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumns.h>

#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
constexpr int DialogSteps = 1000;
} // namespace

// What the making thread and the user-interface thread share.
struct SortPreparation::Job
{
    RowSource::Order order;
    std::atomic<qint64> done{0};
    std::atomic<qint64> total{0};
    std::atomic<bool> cancel{false};
    // Plain fields, written by the making thread and read in made(), after that thread has
    // finished.
    RowSource::Status status = RowSource::Status::Failed;
    QString message;
};

SortPreparation::SortPreparation(WindowedRows *rows, Target target, Ready ready, QWidget *dialogParent,
                                 QObject *parent)
    : QObject(parent), m_rows(rows), m_target(std::move(target)), m_ready(std::move(ready)),
      m_dialogParent(dialogParent)
{
    m_rows->setParent(this);
    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    m_delay->setInterval(500);
    connect(m_delay, &QTimer::timeout, this, &SortPreparation::showDialog);
    m_poll = new QTimer(this);
    m_poll->setInterval(50);
    connect(m_poll, &QTimer::timeout, this, [this] {
        if (m_dialog && m_job) {
            // The counts may exceed an int, so they are scaled to the dialog's steps: 30000000 of
            // 120000000 gives 250. The total is 0 until the first report and must not be divided
            // by then.
            const qint64 total = m_job->total;
            m_dialog->setValue(total > 0 ? int(std::min<qint64>(m_job->done, total) * DialogSteps / total)
                                         : 0);
        }
    });
}

SortPreparation::~SortPreparation()
{
    if (m_thread) {
        // Cancel comes before the wait, which would otherwise last until the keys are done; a
        // QThread must not be deleted while it runs.
        m_job->cancel = true;
        m_thread->wait();
        delete m_thread;
    }
    delete m_question;
    delete m_dialog;
    // The list may outlive us: it must no longer ask.
    if (m_list && m_list->rowProvider() == this)
        m_list->clear();
}

void SortPreparation::setDialogDelay(int ms)
{
    m_delay->setInterval(ms);
}

void SortPreparation::rowsShown(TGroupList &list, int group, int first, int count)
{
    m_list = &list;
    m_rows->rowsShown(list, group, first, count);
}

void SortPreparation::lookUpRow(TGroupList &list, char16_t key)
{
    m_list = &list;
    m_rows->lookUpRow(list, key);
}

std::span<const QString> SortPreparation::placeTexts(int group, int row)
{
    return m_rows->placeTexts(group, row);
}

void SortPreparation::sortRows(TGroupList *list, int column, TGroupListColumn::TSortType type,
                               Qt::SortOrder order)
{
    if (list)
        m_list = list;
    const Sort sort{list, column, type, order};
    const RowSource::Order by = columnOrder(column, type, order);
    // There is nothing to ask when the order needs no keys, has them already, or the table is
    // small: with the default limit 999999 rows go straight on, 1000000 are asked about.
    if (by.kind == RowSource::Order::Unsorted || m_ready.contains({int(by.kind), by.column}) ||
        m_target.rows < m_askRows) {
        // A question still to come about an earlier click is moot.
        if (!m_thread)
            m_pending = Sort{};
        // While a thread runs m_pending stays, because made() finds the list through it.
        forward(sort);
        return;
    }
    // Asked once the list has ended its sort, not inside it.
    m_pending = sort;
    // Sorts that come before ask() runs replace m_pending without queueing a second question;
    // those during a making are picked up by made().
    if (!m_asking && !m_thread) {
        m_asking = true;
        QMetaObject::invokeMethod(this, &SortPreparation::ask, Qt::QueuedConnection);
    }
}

void SortPreparation::forward(const Sort &sort)
{
    m_shown = sort;
    m_rows->sortRows(sort.list, sort.column, sort.type, sort.order);
}

void SortPreparation::ask()
{
    m_asking = false;
    // The list may be gone, or a later sort that needed no question has emptied m_pending.
    if (!m_pending.list)
        return;
    const TGroupListColumn *column = m_pending.list->columns()->item(m_pending.column);
    QMessageBox box(
        QMessageBox::Question, TApplication::instance() ? TApplication::instance()->title() : QString(),
        u"Zum Sortieren nach „%1“ werden für %2 Zeilen einmal Sortierschlüssel angelegt "
        u"und für die nächsten Male aufbewahrt; das kann einige Minuten dauern. "
        u"Sollen sie jetzt angelegt werden?"_s.arg(column ? column->caption() : QString(),
                                                   QLocale(QLocale::German).toString(m_target.rows)),
        QMessageBox::Yes | QMessageBox::No, m_dialogParent);
    box.setDefaultButton(QMessageBox::Yes);
    box.setTextFormat(Qt::PlainText);
    m_question = &box;
    const int answer = box.exec();
    m_question = nullptr;
    if (answer == QMessageBox::Yes && m_pending.list)
        make();
    else
        keepOrder();
}

void SortPreparation::make()
{
    auto job = std::make_shared<Job>();
    job->order = columnOrder(m_pending.column, m_pending.type, m_pending.order);
    m_job = job;
    const Target target = m_target;
    m_thread = QThread::create([job, target] {
        SqliteRowSource source;
        source.watchCancel(&job->cancel);
        source.setSideDirectory(target.sideDirectory);
        // Each step runs only when the one before it was Done, so status keeps the first failure.
        job->status = source.open(target.path);
        if (job->status == RowSource::Status::Done)
            job->status = source.chooseTable(target.table);
        if (job->status == RowSource::Status::Done)
            job->status = source.prepareOrder(job->order, [&job](qint64 done, qint64 total) {
                job->done = done;
                job->total = total;
                return !job->cancel;
            });
        // Cancel wins over the result: an interrupted step is not reported as an error, and keys
        // finished just as Cancel came are not entered in m_ready.
        if (job->cancel)
            job->status = RowSource::Status::Cancelled;
        job->message = source.errorMessage();
    });
    connect(m_thread, &QThread::finished, this, &SortPreparation::made);
    m_delay->start();
    m_thread->start();
}

void SortPreparation::showDialog()
{
    if (!m_thread || m_dialog)
        return;
    auto *dialog = new QProgressDialog(m_dialogParent);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setWindowTitle(m_dialogParent ? m_dialogParent->window()->windowTitle() : QString());
    auto *label = new QLabel(dialog);
    label->setTextFormat(Qt::PlainText);
    const TGroupListColumn *column =
        m_pending.list ? m_pending.list->columns()->item(m_pending.column) : nullptr;
    label->setText(
        u"Sortierschlüssel für „%1“ werden angelegt …"_s.arg(column ? column->caption() : QString()));
    dialog->setLabel(label);
    dialog->setCancelButtonText(u"Abbrechen"_s);
    dialog->setRange(0, DialogSteps);
    dialog->setMinimumDuration(0);
    // Reaching the last step must not close the dialog, as the thread may still be at work; made()
    // closes it.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    std::shared_ptr<Job> job = m_job;
    connect(dialog, &QProgressDialog::canceled, this, [job] { job->cancel = true; });
    m_dialog = dialog;
    dialog->show();
    m_poll->start();
}

void SortPreparation::made()
{
    // A making shorter than the delay ends here before its dialog was ever shown.
    m_delay->stop();
    m_poll->stop();
    if (m_dialog) {
        m_dialog->hide();
        m_dialog->deleteLater();
    }
    m_thread->deleteLater();
    // Cleared before sortRows() below, which queues no question while m_thread is set.
    m_thread = nullptr;
    const std::shared_ptr<Job> job = std::exchange(m_job, nullptr);
    if (job->status == RowSource::Status::Done) {
        // Kind and column identify the keys; sortRows() looks up the same pair.
        m_ready.insert({int(job->order.kind), job->order.column});
        // The list's sort as it is now: another click may have come meanwhile.
        if (TGroupList *list = m_pending.list) {
            // If that sort is by another column without keys, sortRows() asks about it in turn.
            const TGroupListColumn *column = list->columns()->item(list->sortColumn());
            sortRows(list, list->sortColumn(), column ? column->sortType() : m_pending.type,
                     list->sortOrder());
        }
        return;
    }
    // A cancelled making is no failure: it gives no message, only the old order back.
    if (job->status == RowSource::Status::Failed)
        emit failed(u"„%1“: %2."_s.arg(textExcerpt(DatabaseReader::shownName(m_target.path)), job->message));
    keepOrder();
}

void SortPreparation::keepOrder()
{
    TGroupList *list = m_pending.list;
    m_pending = Sort{};
    if (!list)
        return;
    // m_shown counts only if it names a column and this same list; a negative column is the
    // table's own order.
    if (m_shown.column >= 0 && m_shown.list == list) {
        // The header shows the order the rows have.
        list->sort(m_shown.column, m_shown.order);
        return;
    }
    // Never sorted: the rows stay in the table's order, and no header says otherwise.
    forward(Sort{list, -1, TGroupListColumn::stTextNoCase, Qt::AscendingOrder});
    list->clearSortIndicator();
}
