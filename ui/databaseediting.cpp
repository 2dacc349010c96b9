#include "databaseediting.h"

#include "databasereader.h"
#include "postgresrowsource.h"
#include "rowwriter.h"
#include "sqliterowsource.h"
#include "windowedrows.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/form/tform.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumns.h>
#include <zarvel/list/tlistgroup.h>

#include <QShortcut>
#include <QUndoCommand>
#include <QUndoStack>

using Zarvel::TGLConstTexts;
using Zarvel::TGLTexts;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {
constexpr int TextCount = RowSource::ColumnCount + 1;

int indexOfGroup(const TGroupList &list, const TListGroup *group)
{
    for (int i = 0; i < list.groupCount(); ++i) {
        if (list.groupAt(i) == group)
            return i;
    }
    return -1;
}
} // namespace

struct DatabaseEditing::RowIdentity
{
    qint64 id = -1;     // where the row is, -1 while it is to be found by its texts
    bool known = false; // texts hold what the last write left, else seen is what is there
    QString seen[TextCount];
    QString texts[TextCount];
};

struct DatabaseEditing::Outcome
{
    RowWriter::Status status = RowWriter::Status::Failed;
    QString message;
    qint64 found = -1;
    qint64 id = -1;
    bool wasNull = false;
    QString text;
};

// One text of one row written to the database; its undo writes the text before.
class DatabaseTextCommand : public QUndoCommand
{
public:
    struct State
    {
        DatabaseTextCommand *command = nullptr;
        bool dead = false;    // a write of it failed: it does nothing any more
        bool written = false; // its first write went in
        bool wasNull = false; // the database held NULL before it
    };

    DatabaseTextCommand(DatabaseEditing *editing, DatabaseEditing::RowRef row, int text, QString oldValue,
                        QString newValue, std::shared_ptr<DatabaseEditing::RowIdentity> identity)
        : QUndoCommand(u"„%1“ eingeben"_s.arg(newValue.left(40))), m_editing(editing), m_row(row),
          m_text(text), m_old(std::move(oldValue)), m_new(std::move(newValue)),
          m_identity(std::move(identity)), m_order(editing->m_order), m_state(std::make_shared<State>())
    {
        m_state->command = this;
    }
    ~DatabaseTextCommand() override { m_state->command = nullptr; }

    void redo() override
    {
        if (m_state->dead)
            return;
        // The first time the list shows the text already.
        if (!std::exchange(m_applied, false))
            m_editing->show(m_row, m_order, m_text, m_new);
        write(m_new, false, m_old);
    }
    void undo() override
    {
        if (m_state->dead)
            return;
        m_editing->show(m_row, m_order, m_text, m_old);
        // What was NULL is NULL again.
        write(m_old, m_old.isEmpty() && m_state->wasNull, m_new);
    }

private:
    void write(const QString &value, bool null, const QString &before)
    {
        DatabaseEditing *editing = m_editing;
        const std::shared_ptr<State> state = m_state;
        const quint64 content = editing->m_content;
        const DatabaseEditing::RowRef row = m_row;
        const quint64 order = m_order;
        const int text = m_text;
        editing->submit(m_identity, text, value, null,
                        [editing, state, content, row, order, text, value,
                         before](const DatabaseEditing::Outcome &outcome) {
                            const bool shown = content == editing->m_content;
                            if (outcome.status == RowWriter::Status::Done) {
                                if (!std::exchange(state->written, true))
                                    state->wasNull = outcome.wasNull;
                                // The database may keep the text otherwise (a number column
                                // drops leading zeros): the list shows what it keeps.
                                if (shown)
                                    editing->show(row, order, text,
                                                  outcome.text != value ? outcome.text : value, outcome.found,
                                                  outcome.id);
                                return;
                            }
                            // Nothing was written: the list shows what the row holds, and the
                            // step goes, or stays as one that does nothing.
                            state->dead = true;
                            if (shown)
                                editing->show(row, order, text, before);
                            if (DatabaseTextCommand *command = state->command) {
                                command->setObsolete(true);
                                QUndoStack *stack = editing->m_undo;
                                if (stack->index() > 0 && stack->command(stack->index() - 1) == command) {
                                    editing->m_undoing = true;
                                    stack->undo();
                                    editing->m_undoing = false;
                                }
                            }
                            if (shown)
                                TApplication::instance()->showException(
                                    DatabaseReader::failure(editing->m_location, outcome.message));
                        });
    }

    DatabaseEditing *m_editing;
    DatabaseEditing::RowRef m_row;
    int m_text;
    QString m_old;
    QString m_new;
    std::shared_ptr<DatabaseEditing::RowIdentity> m_identity;
    quint64 m_order;
    std::shared_ptr<State> m_state;
    bool m_applied = true;
};

DatabaseEditing::DatabaseEditing(TForm *form, TGroupList *list)
    : QObject(form), m_form(form), m_list(list), m_undo(new QUndoStack(this))
{
    const auto add = [this](const QKeySequence &keys, auto slot) {
        auto *shortcut = new QShortcut(keys, m_form);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, slot);
        m_shortcuts.push_back(shortcut);
    };
    add(QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { m_undo->undo(); });
    add(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { m_undo->redo(); });
    add(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { m_undo->redo(); });
    connect(list, &TGroupList::edited, this,
            [this](PGLItem row, int column, const QString &oldText, const QString &newText) {
                if (isOpen() && column >= 1)
                    edited(row, column - 1, oldText, newText);
            });
    // A windowed sort puts other rows into the places: a place is of one order.
    connect(list, &TGroupList::sortIndicatorChanged, this, [this] {
        if (m_windowed) {
            ++m_order;
            m_identities.clear();
        }
    });
    m_worker = std::thread([this] { work(); });
}

DatabaseEditing::~DatabaseEditing()
{
    {
        const std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    m_worker.join();
}

void DatabaseEditing::work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_lock);
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            // Writes handed on are the user's: they go in before the thread ends.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        job();
    }
}

void DatabaseEditing::opened(const TableLoader::ShownDatabase &database, WindowedRows *windowed)
{
    ++m_content;
    m_undo->clear();
    m_identities.clear();
    m_location = database.location;
    m_writer = m_location.isEmpty()
                   ? nullptr
                   : std::shared_ptr<RowWriter>(RowWriter::create(m_location, database.table));
    m_windowed = windowed;
    m_source = windowed ? database.source : nullptr;
    m_order = 0;
    updateState();
}

void DatabaseEditing::updateState()
{
    const bool open = isOpen();
    for (QShortcut *shortcut : m_shortcuts)
        shortcut->setEnabled(open);
    if (!open)
        return; // the file's editing decides
    m_list->setEditTriggers(TGroupList::EditKeyPressed);
    // Column 0 is the row's group: a row moves to another only in a file's rows.
    for (int column = 0; column < m_list->columns()->count(); ++column)
        m_list->setColumnEditable(column, column >= 1 && column <= RowSource::ColumnCount);
}

bool DatabaseEditing::rowTexts(PGLItem row, QString (&texts)[TextCount]) const
{
    if (!row || m_list->isGroup(row))
        return false;
    const TGLConstTexts shown = m_list->nodeTexts(row);
    // A windowed row not written yet shows nothing of the database.
    if (shown.size() == 0)
        return false;
    for (int i = 0; i < RowSource::ColumnCount; ++i)
        texts[i] = shown.value(i);
    texts[RowSource::GroupColumn] = m_list->groupOfNode(row)->caption();
    return true;
}

DatabaseEditing::RowRef DatabaseEditing::refOf(PGLItem row) const
{
    TListGroup *group = m_list->groupOfNode(row);
    return RowRef{m_windowed ? nullptr : row, indexOfGroup(*m_list, group), group->indexOfRow(row)};
}

PGLItem DatabaseEditing::nodeOf(const RowRef &row) const
{
    if (!m_windowed)
        return row.node;
    if (row.group < 0 || row.group >= m_list->groupCount())
        return nullptr;
    TListGroup *group = m_list->groupAt(row.group);
    return row.row >= 0 && row.row < group->rowCount() ? group->rowAt(row.row) : nullptr;
}

quint64 DatabaseEditing::keyOf(const RowRef &row) const
{
    return m_windowed ? quint64(quint32(row.group)) << 32 | quint32(row.row) : quint64(quintptr(row.node));
}

std::shared_ptr<DatabaseEditing::RowIdentity> DatabaseEditing::identityOf(const RowRef &row,
                                                                          const QString (&seen)[TextCount])
{
    if (const auto known = m_identities.constFind(keyOf(row)); known != m_identities.cend())
        return *known;
    auto identity = std::make_shared<RowIdentity>();
    std::copy(std::begin(seen), std::end(seen), std::begin(identity->seen));
    // The window's copy names the row's place, when it is the row the list shows.
    if (m_windowed) {
        if (const RowSource::Row *cached = m_windowed->window().row(row.group, row.row);
            cached && std::equal(std::begin(cached->texts), std::end(cached->texts), std::begin(seen)))
            identity->id = cached->id;
    }
    m_identities.insert(keyOf(row), identity);
    return identity;
}

void DatabaseEditing::edited(PGLItem row, int text, const QString &oldValue, const QString &newValue)
{
    if (m_undoing || text < 0 || text >= RowSource::ColumnCount || oldValue == newValue)
        return;
    QString seen[TextCount];
    if (!rowTexts(row, seen))
        return;
    seen[text] = oldValue;
    const RowRef ref = refOf(row);
    m_undo->push(new DatabaseTextCommand(this, ref, text, oldValue, newValue, identityOf(ref, seen)));
}

void DatabaseEditing::setText(PGLItem row, int text, const QString &value)
{
    QString seen[TextCount];
    if (!isOpen() || text < 0 || text >= RowSource::ColumnCount || !rowTexts(row, seen) ||
        seen[text] == value)
        return;
    const RowRef ref = refOf(row);
    const std::shared_ptr<RowIdentity> identity = identityOf(ref, seen);
    TGLTexts texts = m_list->nodeTexts(row);
    while (texts.size() <= text)
        texts.append(QString());
    texts[text] = value;
    m_undo->push(new DatabaseTextCommand(this, ref, text, seen[text], value, identity));
}

void DatabaseEditing::show(const RowRef &row, quint64 order, int text, const QString &value, qint64 id,
                           qint64 newId)
{
    // After a windowed sort the place holds another row: the row is looked for among those in
    // view by its place in the database; elsewhere the window reads it anew.
    if (order != m_order) {
        if (m_windowed && id >= 0)
            showMoved(text, value, id, newId);
        return;
    }
    if (const PGLItem node = nodeOf(row)) {
        TGLTexts texts = m_list->nodeTexts(node);
        if (texts.size() > text && texts.value(text) != value)
            texts[text] = value;
    }
    if (!m_windowed)
        return;
    // The window's copy is what the list's row is written from again once it is shown anew.
    const RowSource::Row *cached = m_windowed->window().row(row.group, row.row);
    if (!cached || (id >= 0 && cached->id != id))
        return;
    auto *copy = const_cast<RowSource::Row *>(cached); // the window's own, lent as const
    copy->texts[text] = value;
    if (newId >= 0)
        copy->id = newId;
}

void DatabaseEditing::showMoved(int text, const QString &value, qint64 id, qint64 newId)
{
    QWidget *viewport = m_list->viewport();
    PGLItem last = nullptr;
    for (int y = 0; y < viewport->height(); ++y) {
        const PGLItem node = m_list->itemAt(QPoint(viewport->width() / 2, y));
        if (!node || node == last || m_list->isGroup(node))
            continue;
        last = node;
        const RowRef place = refOf(node);
        const RowSource::Row *cached = m_windowed->window().row(place.group, place.row);
        if (cached && cached->id == id) {
            show(place, m_order, text, value, id, newId);
            return;
        }
    }
}

void DatabaseEditing::submit(std::shared_ptr<RowIdentity> identity, int text, const QString &value, bool null,
                             std::function<void(const Outcome &)> answer)
{
    ++m_pending;
    auto *file = m_windowed ? dynamic_cast<SqliteRowSource *>(m_source) : nullptr;
    auto *server = m_windowed ? dynamic_cast<PostgresRowSource *>(m_source) : nullptr;
    auto job = [this, writer = m_writer, ownWrites = file ? file->ownWrites() : nullptr,
                moves = server ? server->moves() : nullptr, identity = std::move(identity), text, value, null,
                answer = std::move(answer)] {
        RowWriter::Change change;
        change.id = identity->id;
        for (int i = 0; i < TextCount; ++i)
            change.seen[i] = identity->known ? identity->texts[i] : identity->seen[i];
        change.column = text;
        change.value = value;
        change.null = null;
        RowWriter::Written written;
        Outcome outcome;
        // The window's reader is told before the commit, lest it take ours for another's.
        if (ownWrites)
            ++*ownWrites;
        outcome.status = writer->write(change, &written);
        if (ownWrites && outcome.status != RowWriter::Status::Done && *ownWrites > 0)
            --*ownWrites;
        outcome.message = writer->errorMessage();
        if (outcome.status == RowWriter::Status::Done) {
            // The next write to the row expects what this one left.
            identity->id = written.id;
            identity->known = true;
            std::copy(std::begin(change.seen), std::end(change.seen), std::begin(identity->texts));
            identity->texts[text] = written.text;
            // The window's reader finds the row where the update put it, however the list
            // stands now.
            if (moves && written.found >= 0 && written.id != written.found) {
                const std::lock_guard lock(moves->lock);
                moves->places.emplace_back(written.found, written.id);
            }
            outcome.found = written.found;
            outcome.id = written.id;
            outcome.wasNull = written.wasNull;
            outcome.text = written.text;
        }
        QMetaObject::invokeMethod(
            this,
            [this, outcome, answer] {
                --m_pending;
                answer(outcome);
                emit writeAnswered();
            },
            Qt::QueuedConnection);
    };
    {
        const std::lock_guard lock(m_lock);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}
