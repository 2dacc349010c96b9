#pragma once

#include "tablefileorigin.h"
#include <zarvel/list/tgrouplistcontent.h>

#include <QObject>
#include <QPointer>
#include <QProgressDialog>
#include <QString>

#include <functional>
#include <memory>

using Zarvel::TGroupListContent;

class ModuleTableSink;
class RowSource;
class SortPreparation;
class WindowedRows;
class QThread;
class QTimer;
class QWidget;

// Reads a table file on a thread of its own straight into list content, so the window goes on
// painting and answering. A read that takes longer than half a second shows a progress dialog
// with the share read and a Cancel button. The outcome comes back on the user-interface
// thread: loaded() with the whole content, failed() with the error for the user's box, or
// nothing after Cancel.
class TableLoader : public QObject
{
    Q_OBJECT

public:
    static constexpr int DialogDelayMs = 500;

    // The progress dialog is modal to dialogParent's window.
    explicit TableLoader(QWidget *dialogParent);
    // Cancels a read in progress and waits for its thread.
    ~TableLoader() override;

    // Starts reading path; the content keeps the lookup keys of lookupColumn (see
    // TGroupListContent::setLookupColumn). False, and nothing started, while another read runs.
    bool load(const QString &path, int lookupColumn = -1);
    // Reads a database's table the same way: an SQLite file or a postgresql:// URL (see
    // DatabaseReader), its table the one named or the only one that fits. load() comes here by
    // itself for a file that is an SQLite database.
    // A local SQLite file of windowedBytes() or more is not read whole: the content holds its
    // groups and an empty place per row, filled from the file near what the list shows
    // (WindowedRows), and sorted by the file. Such content has no origin to write back to.
    bool loadDatabase(const QString &location, const QString &table = QString(), int lookupColumn = -1);
    static constexpr qint64 DefaultWindowedBytes = 256 * 1024 * 1024;
    qint64 windowedBytes() const { return m_windowedBytes; }
    void setWindowedBytes(qint64 bytes) { m_windowedBytes = bytes; }
    // Where a windowed SQLite file keeps what its view needs (its groups, each row's place, its
    // sorts' keys) from one start to the next: the user's cache folder unless changed; an empty
    // one keeps nothing.
    static QString defaultSideDirectory();
    QString sideDirectory() const { return m_sideDirectory; }
    void setSideDirectory(const QString &directory) { m_sideDirectory = directory; }
    // The provider of the content loaded last when it is windowed, else nullptr.
    WindowedRows *windowedRows() const { return m_windowed; }
    // What stands before those rows and asks before a sort whose keys are not made yet.
    SortPreparation *sortPreparation() const { return m_preparation; }
    // From how many rows on a windowed file's sort asks before making its keys
    // (SortPreparation::DefaultAskRows unless changed).
    void setSortQuestionRows(qint64 rows) { m_sortQuestionRows = rows; }
    // The database and table the content loaded last came from (both empty for a file or
    // sample rows), and the source its window reads when it is windowed: that lives as long
    // as windowedRows() and is used by the window's worker (only its thread-safe calls here).
    struct ShownDatabase
    {
        QString location;
        QString table;
        RowSource *source = nullptr;
    };
    const ShownDatabase &shownDatabase() const { return m_database; }
    // Makes that many sample rows (SampleTable) the same way, off the user-interface thread with
    // the same dialog and Cancel; loaded() then names no file.
    bool loadSample(qint64 rows, int lookupColumn = -1);
    // Hands rows to a sink and calls progress now and then (false from it means Cancel);
    // returns whether it got to the end.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    using Fill = std::function<bool(ModuleTableSink &sink, const Progress &progress)>;
    // Runs fill the same way, with label in the dialog. Whatever fill throws (std::bad_alloc
    // included) ends the read as failed(), the rows it gave dropped.
    bool loadWith(const QString &label, Fill fill, int lookupColumn = -1);
    bool isLoading() const { return m_thread != nullptr; }
    // The dialog of the read in progress once it is shown, else nullptr.
    QProgressDialog *progressDialog() const { return m_dialog; }
    // How long a read runs before the dialog shows (DialogDelayMs unless changed).
    void setDialogDelay(int ms);
    // The content loaded() announced; empty afterwards.
    TGroupListContent takeContent();
    // The file loaded() announced as it was read, for writing it back; no path after sample
    // rows. Empty afterwards.
    TableFileOrigin takeOrigin();

Q_SIGNALS:
    void loaded(const QString &path);
    void failed(const QString &message);
    // After every read, whatever its outcome.
    void finished();

private:
    struct Job;

    static void runJob(Job &job) noexcept;
    // Runs work on a thread of its own into a new job's content.
    bool start(const std::shared_ptr<Job> &job, int lookupColumn);
    void showDialog();
    void updateDialog();
    void jobDone();

    QWidget *m_dialogParent;
    std::shared_ptr<Job> m_job;
    QThread *m_thread = nullptr;
    QTimer *m_delay = nullptr;
    QTimer *m_poll = nullptr;
    QPointer<QProgressDialog> m_dialog;
    TGroupListContent m_content;
    TableFileOrigin m_origin;
    qint64 m_windowedBytes = DefaultWindowedBytes;
    QString m_sideDirectory;
    qint64 m_sortQuestionRows = 1'000'000; // SortPreparation::DefaultAskRows
    // Lives while its content may be shown: until the content of the next read is announced.
    WindowedRows *m_windowed = nullptr;       // a child of m_preparation, or of the loader
    SortPreparation *m_preparation = nullptr; // a child of the loader, before a file's rows
    QObject *m_rowsOwner = nullptr;           // which of the two goes with the next content
    bool m_windowFailed = false;              // its failure was shown
    ShownDatabase m_database;
};
