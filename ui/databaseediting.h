#pragma once

#include "rowsource.h"
#include "tableloader.h"
#include <zarvel/list/glitem.h>

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Zarvel {
class TGroupList;
} // namespace Zarvel

using Zarvel::PGLItem;
using Zarvel::TGroupList;

class QShortcut;
class QUndoStack;
class RowWriter;
class TForm;
class WindowedRows;

// What the window does with a database table the user opened: a text edited in the list (F2)
// or a done box toggled is written to the database at once, each as one transaction, and only
// while the row still holds what the list showed of it; a row changed or gone meanwhile is
// shown in a box and keeps what it holds, and the list shows again what it showed before.
// Undo and redo (Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y) write back the same way. The writes run in
// order on a thread of their own, so a slow server never stops the window; a file or server
// is opened for writing only at the first edit.
class DatabaseEditing : public QObject
{
    Q_OBJECT

public:
    DatabaseEditing(TForm *form, TGroupList *list);
    // Finishes the writes handed on, then ends the thread.
    ~DatabaseEditing() override;

    // The list shows that database's table now (windowed: by those rows), or no database
    // (location empty): editing ends, the undo steps go.
    void opened(const TableLoader::ShownDatabase &database, WindowedRows *windowed);
    bool isOpen() const { return !m_location.isEmpty(); }
    // Sets a text of a row as an edit of the user's would (the done button).
    void setText(PGLItem row, int text, const QString &value);
    QUndoStack *undoStack() const { return m_undo; }
    // Writes handed on and not yet answered.
    int pendingWrites() const { return m_pending; }

signals:
    // A write was answered (done or not); pendingWrites() counts it no more.
    void writeAnswered();

public:
    // Of one row of the database, shared by the writes to it and owned by the writing thread
    // once handed on: its place and its texts as the last write left them.
    struct RowIdentity;
    struct Outcome;
    // A row of the list as an edit keeps it: a windowed row by its group and place (its node
    // may go once it is out of view, and its handle stand for another row later), a row held
    // in memory by its node, which a sort moves.
    struct RowRef
    {
        PGLItem node = nullptr;
        int group = -1;
        int row = -1;
    };

private:
    friend class DatabaseTextCommand;

    void edited(PGLItem row, int text, const QString &oldValue, const QString &newValue);
    RowRef refOf(PGLItem row) const;
    // The row's node now, nullptr for none.
    PGLItem nodeOf(const RowRef &row) const;
    quint64 keyOf(const RowRef &row) const;
    std::shared_ptr<RowIdentity> identityOf(const RowRef &row,
                                            const QString (&seen)[RowSource::ColumnCount + 1]);
    // The row's texts as the list shows them (its data texts, then its group's caption).
    bool rowTexts(PGLItem row, QString (&texts)[RowSource::ColumnCount + 1]) const;
    // Puts value into the list's row and the window's copy of it, the list's sort order as given.
    // id >= 0: only where the window's copy is still of the row at id, which is at newId now.
    void show(const RowRef &row, quint64 order, int text, const QString &value, qint64 id = -1,
              qint64 newId = -1);
    // The same for the row at id among those in view, in whatever order the window stands.
    void showMoved(int text, const QString &value, qint64 id, qint64 newId);
    // Hands a write on; answer runs on this thread with the outcome.
    void submit(std::shared_ptr<RowIdentity> identity, int text, const QString &value, bool null,
                std::function<void(const Outcome &)> answer);
    void work();
    void updateState();

    TForm *m_form;
    TGroupList *m_list;
    QUndoStack *m_undo;
    std::vector<QShortcut *> m_shortcuts;
    QString m_location;
    QPointer<WindowedRows> m_windowed;
    RowSource *m_source = nullptr; // the window's, while m_windowed lives
    std::shared_ptr<RowWriter> m_writer;
    quint64 m_order = 0; // counts the window's sorts: a row's place is of one order
    QHash<quint64, std::shared_ptr<RowIdentity>> m_identities; // rows of this order edited, by keyOf()
    quint64 m_content = 0; // counts the tables shown: an answer for an earlier one shows nothing
    int m_pending = 0;
    bool m_undoing = false; // a step of the stack runs: its list writes are no user's edits

    std::mutex m_lock; // guards what follows, shared with the worker
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stop = false;
    std::thread m_worker;
};
