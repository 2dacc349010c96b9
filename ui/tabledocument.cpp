/*
 * Keeps a grouped list and the table file behind it in step, so that edits can be undone,
 * journaled and written back. Three parallel vectors, m_nodes, m_fileRows and m_changed, share one
 * index, the row's place in file order, and m_positions maps a row's place in its group back to
 * that index. User changes go through positionOf() and are pushed as undo commands that name the
 * row by this place, not by its handle. Saving hands the document to ModuleTableWriter as its row
 * source; once the file is committed, the rows are renumbered against the bytes just written.
 * open() expects the list to show the origin's rows already.
 */
#include "tabledocument.h"

#include "moduletablereader.h"
#include "moduletablewriter.h"
#include "nativefilename.h"
#include "safefilewriter.h"
#include "tablecommands.h"
#include "tablelayout.h"
#include <zarvel/core/tapplication.h>
#include <zarvel/core/textexcerpt.h>
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tgrouplistcolumn.h>
#include <zarvel/list/tlistgroup.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QFileInfo>
#include <QMessageBox>
#include <QUndoStack>

#include <algorithm>

using Zarvel::PGLItem;
using Zarvel::TGLTexts;
using Zarvel::TGroupList;
using Zarvel::TGroupListColumn;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

namespace {

QString shownName(const QString &path)
{
    return textExcerpt(NativeFileName::shown(QFileInfo(path).fileName()));
}

QString boxTitle()
{
    // Without an application object the boxes get an empty title.
    return TApplication::instance() ? TApplication::instance()->title() : QString();
}

} // namespace

TableDocument::TableDocument(TGroupList *list, QWidget *dialogParent)
    : QObject(list), m_list(list), m_dialogParent(dialogParent), m_undo(new QUndoStack(this))
{
    // The signal carries isModified(), not the stack's own state: while a journal's changes are
    // unsaved, a stack that turns clean still reports the document as modified.
    connect(m_undo, &QUndoStack::cleanChanged, this, [this] { Q_EMIT modifiedChanged(isModified()); });
}

TableDocument::~TableDocument() = default;

void TableDocument::open(TableFileOrigin &&origin)
{
    // Runs before the new origin is taken over, because it resets m_origin along with the rows and
    // the undo stack of the file shown until now.
    close();
    m_origin = std::move(origin);
    // The rows of each group stand in the list in file order after a load: the n-th row of a
    // group in the file is its n-th row in the list.
    const std::vector<int> rowGroups = std::exchange(m_origin.rowGroups, {});
    // Holds for each group the next of its rows to hand out. With rowGroups {0, 1, 0} the handles
    // are row 0 of group 0, row 0 of group 1, then row 1 of group 0.
    std::vector<int> next(size_t(m_list->groupCount()), 0);
    m_nodes.reserve(rowGroups.size());
    for (const int group : rowGroups)
        m_nodes.push_back(m_list->groupAt(group)->rowAt(next[size_t(group)]++));
    m_fileRows.resize(m_nodes.size());
    for (size_t i = 0; i < m_fileRows.size(); ++i)
        m_fileRows[i] = qsizetype(i);
    m_changed.assign(m_nodes.size(), 0);
    // Kept apart from m_nodes.size(), which changes as rows come and go: writeTo() compares it
    // with the rows the writer finds in the original bytes.
    m_fileRowCount = qsizetype(m_nodes.size());
    rebuildIndex();
}

void TableDocument::close()
{
    // Taken before the reset, since isModified() is false as soon as the path is empty.
    const bool wasModified = isModified();
    m_undo->clear();
    m_origin = TableFileOrigin();
    m_nodes = {};
    m_fileRows = {};
    m_changed = {};
    m_fileFields.clear();
    m_fileBytes.clear();
    m_positions.clear();
    m_layout.reset();
    m_lastFound = -1;
    m_restored = false;
    m_restoredSetTexts = 0;
    // Clearing the stack signals only if the stack was not clean, and at that point m_restored may
    // still be up. This last signal goes out with all state reset, and it covers changes that came
    // from a journal alone.
    if (wasModified)
        Q_EMIT modifiedChanged(false);
}

bool TableDocument::isModified() const
{
    // Restored rows are not on the undo stack, so a clean stack alone does not mean that the file
    // holds what the list shows.
    return isOpen() && (!m_undo->isClean() || m_restored);
}

bool TableDocument::holdsText(int text) const
{
    const std::vector<int> &targets = m_origin.format.targets;
    return isOpen() && std::find(targets.begin(), targets.end(), text) != targets.end();
}

TableJournal TableDocument::journal() const
{
    TableJournal journal;
    journal.path = m_origin.path;
    journal.stamp = m_origin.stamp;
    journal.savedAtMs = QDateTime::currentMSecsSinceEpoch();
    journal.setTexts = setTexts();
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const qsizetype fileRow = m_fileRows[i];
        // A new row has no file row to refer to, so it counts as changed whatever its flag says
        // and its texts go into the journal.
        const bool changed = m_changed[i] != 0 || fileRow < 0;
        // A run goes on only while the file rows follow each other without a gap. If file row 1
        // was removed from rows 0 to 3, the entries are row 0 alone and a run of two from row 2;
        // the missing number is how restore() learns of the removal. A changed row between two
        // unchanged ones ends the run as well.
        if (!changed && !journal.rows.empty() && !journal.rows.back().changed &&
            journal.rows.back().fileRow + journal.rows.back().count == fileRow) {
            ++journal.rows.back().count; // unchanged rows in file order make one run
            continue;
        }
        TableJournal::Row row;
        row.fileRow = fileRow;
        row.changed = changed;
        if (changed) {
            row.group = m_list->groupOfNode(m_nodes[i])->caption();
            row.texts = m_list->nodeTexts(m_nodes[i]).toStringList();
            row.fileFields = m_fileFields.value(m_nodes[i]);
            row.fileBytes = m_fileBytes.value(m_nodes[i]);
        }
        journal.rows.push_back(std::move(row));
    }
    return journal;
}

bool TableDocument::restore(const TableJournal &journal)
{
    // File row numbers mean something only for the very file the journal was written against, so
    // both path and stamp must match.
    if (!isOpen() || journal.path != m_origin.path || journal.stamp != m_origin.stamp)
        return false;
    // Checked whole first: a journal that does not fit changes nothing.
    std::vector<char> seen(m_nodes.size(), 0);
    for (const TableJournal::Row &row : journal.rows) {
        // A run may not reach past the last row, an unchanged entry has to name a file row, and a
        // changed entry stands for exactly one row.
        if (row.fileRow + row.count > qsizetype(m_nodes.size()) || (row.fileRow < 0 && !row.changed) ||
            (row.changed && row.count != 1))
            return false;
        for (qsizetype k = 0; row.fileRow >= 0 && k < row.count; ++k) {
            // The old mark comes back from the exchange, so a file row named twice, by overlapping
            // runs or by two entries, turns the journal down.
            if (std::exchange(seen[size_t(row.fileRow + k)], 1))
                return false;
        }
    }
    m_list->cancelEdit();
    // The commands find their rows by place in file order, and those places are laid out anew
    // below.
    m_undo->clear();
    m_list->beginUpdate();
    // Indexed by file row from here on. That holds while m_nodes stands as open() or a save left
    // it, with no rows put in, taken out or reordered since.
    const std::vector<PGLItem> fileNodes = m_nodes;
    std::vector<char> kept(fileNodes.size(), 0);
    std::vector<PGLItem> nodes;
    std::vector<qsizetype> fileRows;
    std::vector<char> changed;
    // Looked up afresh for each changed row, so that several rows with the same new caption share
    // the one group the first of them made.
    const auto groupFor = [this](const QString &caption) {
        TListGroup *group = groupCaptioned(caption);
        return group ? group : m_list->insertGroup(m_list->groupCount(), caption);
    };
    for (const TableJournal::Row &row : journal.rows) {
        if (!row.changed) {
            for (qsizetype k = 0; k < row.count; ++k) {
                const auto fileRow = size_t(row.fileRow + k);
                kept[fileRow] = 1;
                nodes.push_back(fileNodes[fileRow]);
                fileRows.push_back(qsizetype(fileRow));
                changed.push_back(0);
            }
            continue;
        }
        PGLItem node = nullptr;
        // A changed row that came from the file keeps its handle and gets new texts; one without a
        // file row is inserted further down at the end of its group.
        if (row.fileRow >= 0) {
            node = fileNodes[size_t(row.fileRow)];
            kept[size_t(row.fileRow)] = 1;
        }
        if (row.changed) {
            TListGroup *group = groupFor(row.group);
            if (!node) {
                std::vector<QStringView> views(row.texts.begin(), row.texts.end());
                node = m_list->insertRow(group, group->rowCount(), views);
            } else {
                TGLTexts texts = m_list->nodeTexts(node);
                texts = row.texts;
                if (m_list->groupOfNode(node) != group)
                    m_list->moveRow(node, group, group->rowCount());
            }
            if (!row.fileFields.isEmpty())
                m_fileFields.insert(node, row.fileFields);
            // Changed or not, each field whose text is as read is written with its bytes.
            if (row.fileRow < 0 && !row.fileBytes.isEmpty())
                m_fileBytes.insert(node, row.fileBytes);
        }
        nodes.push_back(node);
        fileRows.push_back(row.fileRow);
        changed.push_back(row.changed ? 1 : 0);
    }
    // What the journal did not name had been removed by the user. With five file rows and entries
    // for 0, 1, 3 and 4, the row at 2 goes.
    for (size_t i = 0; i < fileNodes.size(); ++i) {
        if (!kept[i])
            m_list->removeRow(fileNodes[i]);
    }
    // Counts down so that removing a group does not shift the ones still to be looked at. The last
    // group stays even when it is empty.
    for (int g = m_list->groupCount() - 1; g >= 0 && m_list->groupCount() > 1; --g) {
        if (m_list->groupAt(g)->rowCount() == 0)
            m_list->removeGroup(m_list->groupAt(g));
    }
    // The three vectors are replaced together, as they share their index. m_lastFound and
    // m_positions refer to the old order, so both are reset before anyone looks up a row.
    m_nodes = std::move(nodes);
    m_fileRows = std::move(fileRows);
    m_changed = std::move(changed);
    m_lastFound = -1;
    rebuildIndex();
    m_list->endUpdate();
    m_list->refresh();
    // The undo stack is empty and therefore clean, so this flag alone marks the document as
    // modified, and the signal has to be sent by hand.
    m_restored = true;
    m_restoredSetTexts = journal.setTexts;
    Q_EMIT modifiedChanged(true);
    return true;
}

qsizetype TableDocument::positionOf(PGLItem row) const
{
    if (!row || m_list->isGroup(row))
        return -1;
    const TListGroup *group = m_list->groupOfNode(row);
    const auto it = m_positions.constFind(group);
    if (it != m_positions.cend()) {
        const int index = group->indexOfRow(row);
        if (index >= 0 && size_t(index) < it->size()) {
            // Example: a group's entry is {0, 2} and the list swaps its two rows. The row now at
            // index 0 gets position 0, but m_nodes[0] is the other row, so the comparison fails
            // and the search below takes over.
            const auto position = size_t((*it)[size_t(index)]);
            if (position < m_nodes.size() && m_nodes[position] == row)
                return qsizetype(position);
        }
    }
    // Rows the list moved by itself: one search over the handles, the last one found first.
    if (m_lastFound >= 0 && size_t(m_lastFound) < m_nodes.size() && m_nodes[size_t(m_lastFound)] == row)
        return m_lastFound;
    const auto found = std::find(m_nodes.begin(), m_nodes.end(), row);
    m_lastFound = found == m_nodes.end() ? -1 : qsizetype(found - m_nodes.begin());
    return m_lastFound;
}

void TableDocument::rebuildIndex()
{
    m_positions.clear();
    for (int g = 0; g < m_list->groupCount(); ++g) {
        const TListGroup *group = m_list->groupAt(g);
        // A place whose row is not in m_nodes keeps -1. In positionOf() that turns into a huge
        // size_t, fails the range check and leads to the search.
        m_positions[group].assign(size_t(group->rowCount()), -1);
    }
    for (size_t p = 0; p < m_nodes.size(); ++p) {
        const TListGroup *group = m_list->groupOfNode(m_nodes[p]);
        const auto it = m_positions.find(group);
        const int index = group->indexOfRow(m_nodes[p]);
        if (it != m_positions.end() && index >= 0 && size_t(index) < it->size())
            (*it)[size_t(index)] = qint32(p);
    }
}

void TableDocument::indexPut(qsizetype position, bool shift)
{
    // Raised before the new entry goes in, or that entry would be raised too. Putting a row in at
    // 2 turns {0, 1} and {2, 3} into {0, 1} and {3, 4}; entries of -1 stay as they are. Without
    // shift, as for a row that only changes its group, the file order is untouched.
    if (shift) {
        for (std::vector<qint32> &positions : m_positions) {
            for (qint32 &p : positions)
                p += p >= position ? 1 : 0;
        }
    }
    PGLItem row = m_nodes[size_t(position)];
    const TListGroup *group = m_list->groupOfNode(row);
    // Makes an empty entry for a group the index does not know yet.
    std::vector<qint32> &positions = m_positions[group];
    // Clamped because the list and the index may disagree: a row not found in its group goes to
    // the front, one beyond the known places to the end. A misplaced entry costs a search in
    // positionOf().
    const auto index = size_t(std::clamp(group->indexOfRow(row), 0, int(positions.size())));
    positions.insert(positions.begin() + qsizetype(index), qint32(position));
}

void TableDocument::indexTake(qsizetype position, bool shift)
{
    PGLItem row = m_nodes[size_t(position)];
    const TListGroup *group = m_list->groupOfNode(row);
    const auto it = m_positions.find(group);
    const int index = group->indexOfRow(row);
    if (it != m_positions.end() && index >= 0 && size_t(index) < it->size()) {
        it->erase(it->begin() + index);
        // An emptied group may be removed from the list, and no entry should stay under the
        // pointer of a group that is gone.
        if (it->empty())
            m_positions.erase(it);
    }
    // Taking out position 2 turns 3 into 2 and 4 into 3. The row's own entry has been erased by
    // now, so only the rows behind it move up.
    if (shift) {
        for (std::vector<qint32> &positions : m_positions) {
            for (qint32 &p : positions)
                p -= p > position ? 1 : 0;
        }
    }
}

TListGroup *TableDocument::groupCaptioned(const QString &caption) const
{
    for (int i = 0; i < m_list->groupCount(); ++i) {
        // The comparison is exact, case included, and of several groups with the same caption the
        // first one wins.
        if (m_list->groupAt(i)->caption() == caption)
            return m_list->groupAt(i);
    }
    return nullptr;
}

void TableDocument::writeText(qsizetype position, int text, const QString &value)
{
    TGLTexts texts = m_list->nodeTexts(m_nodes[size_t(position)]);
    // A row can hold fewer texts than there are columns. With three texts, writing text 4 first
    // appends two empty ones.
    while (texts.size() <= text)
        texts.append(QString());
    texts[text] = value;
    // Set without comparing, so writing the former text back leaves the row marked as changed.
    m_changed[size_t(position)] = 1;
    m_list->refresh();
}

const TableLayout *TableDocument::fileLayout() const
{
    // Found once per file: a row taken out after another needs no new search.
    if (!m_layout) {
        m_layout = std::make_unique<TableLayout>();
        // The result is kept apart from the pointer, so a file that yields no layout is not
        // scanned again on each call. Resetting m_layout, as close() and a save do, is what brings
        // on a new scan.
        m_layoutRead = m_layout->scan(m_origin.bytes, m_origin.format);
    }
    return m_layoutRead ? m_layout.get() : nullptr;
}

QStringList TableDocument::fieldsOfFileRow(qsizetype fileRow) const
{
    const TableLayout *layout = fileLayout();
    // The number counts rows in m_origin.bytes as they are now. One noted before a save belongs to
    // the earlier bytes and may name another row here.
    if (!layout || fileRow < 0 || size_t(fileRow) >= layout->rows().size())
        return {};
    QStringList texts;
    for (const TableLayout::Field &field : layout->fields(m_origin.bytes, layout->rows()[size_t(fileRow)]))
        texts.append(layout->fieldText(m_origin.bytes, field));
    return texts;
}

QByteArray TableDocument::bytesOfFileRow(qsizetype fileRow) const
{
    const TableLayout *layout = fileLayout();
    if (!layout || fileRow < 0 || size_t(fileRow) >= layout->rows().size())
        return {};
    const TableLayout::Record &record = layout->rows()[size_t(fileRow)];
    // A copy of its own, so it outlives the replacement of m_origin.bytes by a save.
    return m_origin.bytes.sliced(record.begin, record.end - record.begin);
}

TableDocument::ViewPlace TableDocument::viewPlace() const
{
    ViewPlace place;
    const auto groupIndex = [this](PGLItem node) {
        for (int i = 0; i < m_list->groupCount(); ++i) {
            if (m_list->groupAt(i)->node() == node)
                return i;
        }
        return -1;
    };
    // Either the group or the row is filled in and the other stays -1; restoreViewPlace() tells
    // the two cases apart by that. TableCommand takes this snapshot in its constructor, before
    // push() runs the first redo.
    if (PGLItem focused = m_list->focusedNode())
        m_list->isGroup(focused) ? void(place.focusedGroup = groupIndex(focused))
                                 : void(place.focusedRow = positionOf(focused));
    if (PGLItem selected = m_list->selectedNode())
        m_list->isGroup(selected) ? void(place.selectedGroup = groupIndex(selected))
                                  : void(place.selectedRow = positionOf(selected));
    return place;
}

void TableDocument::restoreViewPlace(const ViewPlace &place)
{
    // A valid row place comes first, then the group index; when neither fits the present list, the
    // result is null.
    const auto node = [this](qsizetype row, int group) -> PGLItem {
        if (row >= 0 && size_t(row) < m_nodes.size())
            return m_nodes[size_t(row)];
        if (group >= 0 && group < m_list->groupCount())
            return m_list->groupAt(group)->node();
        return nullptr;
    };
    PGLItem focused = node(place.focusedRow, place.focusedGroup);
    PGLItem selected = node(place.selectedRow, place.selectedGroup);
    // With no node to focus, the focus is left where it is, while the selection is set in either
    // case, to null as well.
    if (focused) {
        m_list->setFocusedNode(focused);
        m_list->scrollTo(focused);
    }
    m_list->selectNode(selected);
}

void TableDocument::showRow(PGLItem row)
{
    if (!row)
        return;
    m_list->selectNode(row);
    m_list->setFocusedNode(row);
    m_list->scrollTo(row);
}

void TableDocument::rowTexts(qsizetype row, QString &group, QString (&texts)[ColumnCount]) const
{
    PGLItem node = m_nodes[size_t(row)];
    group = m_list->groupOfNode(node)->caption();
    const TGLTexts rowTexts = m_list->nodeTexts(node);
    for (int i = 0; i < ColumnCount; ++i)
        texts[i] = rowTexts.value(i);
}

void TableDocument::setText(PGLItem row, int text, const QString &value)
{
    const qsizetype position = positionOf(row);
    // GroupText equals ColumnCount and is turned away here: a group is changed through
    // moveToGroup().
    if (position < 0 || text < 0 || text >= ColumnCount)
        return;
    const QString old = m_list->nodeTexts(row).value(text);
    if (old == value)
        return;
    // push() takes ownership and calls redo() at once; since the text is not in the list yet, the
    // command is told that it is not applied.
    m_undo->push(new TextCommand(this, position, text, old, value, false));
}

void TableDocument::textEdited(PGLItem row, int text, const QString &oldValue, const QString &newValue)
{
    const qsizetype position = positionOf(row);
    if (position < 0 || oldValue == newValue)
        return;
    // The group is not one of the row's data texts but the list group it stands in, so an edit of
    // it becomes a move.
    if (text == GroupText) {
        moveToGroup(row, newValue);
        return;
    }
    m_undo->push(new TextCommand(this, position, text, oldValue, newValue, true));
}

PGLItem TableDocument::insertRowBelow(PGLItem node, const QStringList &texts)
{
    if (!isOpen() || !node)
        return nullptr;
    TListGroup *group = m_list->groupOfNode(node);
    RowCommand::Row row;
    row.group = group->caption();
    row.texts = texts;
    row.generation = m_generation;
    if (m_list->isGroup(node)) {
        row.indexInGroup = 0;
        // Before the group's first row in the file, or at the end when it has none.
        const qsizetype first = group->rowCount() > 0 ? positionOf(group->rowAt(0)) : -1;
        // Example: group A has file positions 0 and 3, group B has 1 and 2. A new row on B's
        // header goes to position 1, and one below A's second row goes to 4.
        row.position = first >= 0 ? first : rowCount();
    } else {
        const qsizetype position = positionOf(node);
        if (position < 0)
            return nullptr;
        row.indexInGroup = group->indexOfRow(node) + 1;
        row.position = position + 1;
    }
    m_undo->push(new RowCommand(this, row, true, false));
    // push() has already run redo(), so the new row stands at the position chosen above.
    return m_nodes[size_t(row.position)];
}

void TableDocument::rowAppended(PGLItem node)
{
    if (!isOpen() || !node)
        return;
    TListGroup *group = m_list->groupOfNode(node);
    RowCommand::Row row;
    row.group = group->caption();
    row.indexInGroup = group->indexOfRow(node);
    row.texts = m_list->nodeTexts(node).toStringList();
    row.generation = m_generation;
    // After the group's last row in the file.
    row.position = rowCount();
    // The file place follows the row above it in the group: if that one is at 4, the new row gets
    // 5, even when rows of other groups come after it. As the first of its group it goes to the
    // end of the file.
    if (row.indexInGroup > 0) {
        const qsizetype before = positionOf(group->rowAt(row.indexInGroup - 1));
        if (before >= 0)
            row.position = before + 1;
    }
    m_undo->push(new RowCommand(this, row, true, true));
}

void TableDocument::removeRow(PGLItem node)
{
    const qsizetype position = positionOf(node);
    if (position < 0 || m_list->isGroup(node))
        return;
    RowCommand::Row row;
    row.position = position;
    row.texts = m_list->nodeTexts(node).toStringList();
    m_undo->push(new RowCommand(this, row, false, false));
}

void TableDocument::moveToGroup(PGLItem node, const QString &caption)
{
    const qsizetype position = positionOf(node);
    if (position < 0 || caption.isEmpty())
        return;
    TListGroup *from = m_list->groupOfNode(node);
    if (from->caption() == caption)
        return;
    // A group that loses its last row goes away, so the undo needs its former index to make it
    // again in the same place.
    int fromGroupIndex = 0;
    for (int i = 0; i < m_list->groupCount(); ++i) {
        if (m_list->groupAt(i) == from)
            fromGroupIndex = i;
    }
    m_undo->push(
        new MoveCommand(this, position, from->caption(), from->indexOfRow(node), fromGroupIndex, caption));
}

bool TableDocument::maySwitch()
{
    if (!isModified())
        return true;
    QMessageBox box(QMessageBox::Question, boxTitle(),
                    u"Die Änderungen an „%1“ sind nicht gespeichert. Sollen sie gespeichert werden?"_s.arg(
                        shownName(m_origin.path)),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_dialogParent);
    box.setDefaultButton(QMessageBox::Save);
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Save:
        // A save that failed or was cancelled returns false, which keeps the caller on this file.
        return save();
    case QMessageBox::Discard:
        // Dropped for good: no journal keeps them.
        TableJournal::remove(m_origin.path);
        // Cleared before setClean(), whose signal asks isModified() and would still report true
        // with the flag up.
        m_restored = false;
        m_undo->setClean();
        return true;
    default:
        return false;
    }
}

bool TableDocument::save(const QString &path)
{
    if (!isOpen())
        return false;
    const QString target = path.isEmpty() ? m_origin.path : path;
    // Only the document's own file is compared, not another target path. A file that has gone
    // yields no stamp, which counts as different, so that case asks too.
    if (target == m_origin.path && TableFileOrigin::stampOf(target) != m_origin.stamp) {
        QMessageBox box(QMessageBox::Warning, boxTitle(),
                        u"„%1“ wurde seit dem Öffnen geändert oder entfernt. Soll die Datei trotzdem "
                        u"überschrieben werden? Die Änderungen der anderen Seite gehen dabei verloren."_s.arg(
                            shownName(target)),
                        QMessageBox::Save | QMessageBox::Cancel, m_dialogParent);
        box.setDefaultButton(QMessageBox::Cancel);
        box.setTextFormat(Qt::PlainText);
        if (box.exec() != QMessageBox::Save)
            return false;
    }
    const std::vector<int> added = textsWithoutField();
    if (!added.empty()) {
        QStringList names;
        for (const int text : added)
            names.append(u"„%1“"_s.arg(ModuleTableReader::captions().value(text)));
        QMessageBox box(QMessageBox::Question, boxTitle(),
                        u"„%1“ hat keine Spalte %2, in der Zeilen geändert wurden. Soll die Datei "
                        u"um diese Spalte erweitert werden? Sonst gingen die Änderungen beim "
                        u"Speichern verloren."_s.arg(shownName(target), names.join(u", "_s)),
                        QMessageBox::Save | QMessageBox::Cancel, m_dialogParent);
        // Only the label changes; the box still returns Save for this button.
        box.button(QMessageBox::Save)->setText(u"Spalte hinzufügen"_s);
        box.setDefaultButton(QMessageBox::Save);
        box.setTextFormat(Qt::PlainText);
        if (box.exec() != QMessageBox::Save)
            return false;
    }
    return writeTo(target, added);
}

std::vector<int> TableDocument::textsWithoutField() const
{
    std::vector<int> missing;
    // Runs over the data columns only; the group is not looked at here.
    for (int text = 0; text < ColumnCount; ++text) {
        if (!holdsText(text))
            missing.push_back(text);
    }
    // What a row read from such a file holds there is empty; a done box or a progress reads
    // an empty text as unticked and none, so only what shows otherwise is a change to keep.
    const auto shows = [](int text, const QString &value) {
        // For the progress, "" and " 0 " show nothing, while "5" does. For other texts even a
        // single blank counts as content.
        switch (text) {
        case ProgressText:
            return !value.trimmed().isEmpty() && value.trimmed() != u"0"_s;
        case DoneText:
            return TGroupListColumn::isTicked(value);
        default:
            return !value.isEmpty();
        }
    };
    // A new row comes with texts of its own (a start date, say) that are no change of the
    // user's: in a new row only a text the user set is looked at.
    const quint32 set = setTexts();
    std::vector<int> lost;
    // Each column found leaves the missing list, so it is reported once and the loop ends as soon
    // as none is left to look for.
    for (size_t i = 0; i < m_nodes.size() && !missing.empty(); ++i) {
        const bool read = m_fileRows[i] >= 0;
        if (read && m_changed[i] == 0)
            continue;
        const TGLTexts texts = m_list->nodeTexts(m_nodes[i]);
        for (auto it = missing.begin(); it != missing.end();) {
            // A changed row from the file counts with whatever it shows. In a new row a text
            // counts only if its bit is set: with set at 2, only text 1 is looked at and a preset
            // text 3 is passed over.
            if ((read || ((set >> *it) & 1) != 0) && shows(*it, texts.value(*it))) {
                lost.push_back(*it);
                it = missing.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Found in row order, so {4, 1} is possible; sorted, the question and the added columns follow
    // the column order.
    std::sort(lost.begin(), lost.end());
    return lost;
}

quint32 TableDocument::setTexts() const
{
    quint32 set = m_restoredSetTexts;
    // Stops at index(), so commands that are undone at the moment do not count. Edits of texts 1
    // and 3 give binary 1010, that is 10.
    for (int i = 0; i < m_undo->index(); ++i) {
        if (const auto *command = dynamic_cast<const TextCommand *>(m_undo->command(i)))
            set |= quint32(1) << command->text();
    }
    return set;
}

bool TableDocument::writeTo(const QString &path, const std::vector<int> &addedTargets)
{
    const auto failed = [&](const QString &reason) {
        TApplication::instance()->showException(
            u"„%1“ kann nicht gespeichert werden: %2. Die Datei bleibt, wie sie war"_s.arg(
                textExcerpt(NativeFileName::shown(path)), reason));
        return false;
    };
    ModuleTableWriter writer;
    // The file rows in m_fileRows are looked up in this original. If its count differed from the
    // one noted at loading or at the last save, unchanged rows could be copied from the wrong
    // place.
    if (!writer.setOriginal(m_origin.bytes, m_origin.format) || writer.originalRowCount() != m_fileRowCount)
        return failed(u"ihre Zeilen lassen sich nicht in ihrer eigenen Form wiederfinden"_s);
    for (const int text : addedTargets)
        writer.addColumn(text, ModuleTableReader::captions().value(text));
    // A change of encoding affects the whole file, so each retry starts over with a new file and
    // an empty copy, while the writer keeps its added columns.
    for (;;) {
        SafeFileWriter file;
        if (!file.open(path))
            return failed(file.errorString());
        QByteArray written;
        written.reserve(m_origin.bytes.size() + m_origin.bytes.size() / 8);
        // The bytes go to the file and to a copy in memory, so after the commit the document holds
        // the new contents without reading them back.
        const ModuleTableWriter::Status status = writer.write(*this, [&](QByteArrayView bytes) {
            written.append(bytes);
            return file.write(bytes);
        });
        if (status == ModuleTableWriter::Status::NotEncodable) {
            file.abort();
            QMessageBox box(
                QMessageBox::Question, boxTitle(),
                u"„%1“ ist in Windows-1252 geschrieben, das nicht jedes eingegebene Zeichen fasst. "
                u"Soll die Datei als UTF-8 gespeichert werden, das alle fasst?"_s.arg(shownName(path)),
                QMessageBox::Save | QMessageBox::Cancel, m_dialogParent);
            box.setTextFormat(Qt::PlainText);
            if (box.exec() != QMessageBox::Save)
                return false;
            writer.setEncoding(TableFormat::Encoding::Utf8);
            continue;
        }
        if (status == ModuleTableWriter::Status::ReadsAsUtf8) {
            // Its letters would read otherwise: as UTF-8 they stay what they are.
            file.abort();
            writer.setEncoding(TableFormat::Encoding::Utf8);
            continue;
        }
        // commit() is reached only when the writer reports Done.
        if (status != ModuleTableWriter::Status::Done || !file.commit())
            return failed(file.errorString());
        // What is on the disk now is what the next save copies from.
        TableJournal::remove(m_origin.path);
        // The path changes only now, because the journal removed above is filed under the old one.
        m_origin.path = path;
        m_origin.bytes = std::move(written);
        m_origin.format.encoding = writer.encoding();
        // Taken from the writer, so that holdsText() now answers true for columns that were added.
        m_origin.format.targets = writer.writtenTargets();
        m_origin.stamp = TableFileOrigin::stampOf(path).value_or(TableFileOrigin::Stamp());
        // The rows were written in the order of m_nodes, so place and file row coincide again, new
        // rows included.
        for (size_t i = 0; i < m_fileRows.size(); ++i)
            m_fileRows[i] = qsizetype(i);
        m_changed.assign(m_nodes.size(), 0);
        m_fileRowCount = qsizetype(m_nodes.size());
        // These served rows the file did not contain; now it contains them all.
        m_fileFields.clear();
        m_fileBytes.clear();
        m_layout.reset();
        ++m_generation;
        const bool wasRestored = std::exchange(m_restored, false);
        m_restoredSetTexts = 0;
        m_undo->setClean();
        // If only a journal's changes were unsaved, the stack was clean all along and setClean()
        // sent nothing, so the signal is sent here.
        if (wasRestored)
            Q_EMIT modifiedChanged(false);
        return true;
    }
}
