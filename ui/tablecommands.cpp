/*
 * Undoable edits of a table: a text, an inserted or deleted row, a row moved to another group.
 * They keep the list in step with the document's parallel arrays m_nodes, m_fileRows and
 * m_changed, where one position stands for one row in all three. The commands store positions, so
 * they must be undone in reverse order and redone in the order of the edits. Text and row edits
 * may already be in the list when their first redo() runs, which m_applied tells; that run only
 * updates the document's records.
 */
#include "tablecommands.h"

#include "tabletextcodec.h"
#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <vector>

using Zarvel::PGLItem;
using Zarvel::TGroupList;
using Zarvel::TListGroup;

using namespace Qt::StringLiterals;

void TableCommand::redone()
{
    // The first run notes the view it leaves; later ones return to it.
    if (std::exchange(m_haveAfter, true))
        m_document->restoreViewPlace(m_after);
    else
        m_after = m_document->viewPlace();
}

TextCommand::TextCommand(TableDocument *document, qsizetype position, int text, QString oldValue,
                         QString newValue, bool applied)
    : TableCommand(document, u"„%1“ eingeben"_s.arg(newValue.left(40))), m_position(position), m_text(text),
      m_old(std::move(oldValue)), m_new(std::move(newValue)), m_applied(applied)
{}

void TextCommand::redo()
{
    // The first time the user is where the change is; a redo later takes them back there.
    if (std::exchange(m_applied, false))
        m_document->m_changed[size_t(m_position)] = 1;
    else
        m_document->writeText(m_position, m_text, m_new);
    redone();
}

void TextCommand::undo()
{
    m_document->writeText(m_position, m_text, m_old);
    undone();
}

RowCommand::RowCommand(TableDocument *document, const Row &row, bool insert, bool applied)
    : TableCommand(document,
                   insert ? u"Zeile einfügen"_s : u"Zeile „%1“ löschen"_s.arg(row.texts.value(0).left(40))),
      m_row(row), m_insert(insert), m_applied(applied)
{}

void RowCommand::redo()
{
    if (std::exchange(m_applied, false)) {
        // A row already deleted leaves nothing to do; the view place is then noted by the next
        // redo.
        if (!m_insert)
            return;
        TableDocument &doc = *m_document;
        doc.m_nodes.insert(doc.m_nodes.begin() + m_row.position,
                           doc.groupCaptioned(m_row.group)->rowAt(m_row.indexInGroup));
        doc.m_fileRows.insert(doc.m_fileRows.begin() + m_row.position, -1);
        doc.m_changed.insert(doc.m_changed.begin() + m_row.position, 1);
        doc.m_lastFound = -1;
        doc.indexPut(m_row.position, true);
        redone();
        return;
    }
    m_insert ? put() : take();
    redone();
}

void RowCommand::undo()
{
    m_insert ? take() : put();
    undone();
}

void RowCommand::put()
{
    TableDocument &doc = *m_document;
    TGroupList *list = doc.m_list;
    TListGroup *group = doc.groupCaptioned(m_row.group);
    // take() removes a group it empties, so the row's group may have to be made again at its old
    // index.
    if (!group)
        group = list->insertGroup(m_row.groupIndex, m_row.group);
    std::vector<QStringView> views(m_row.texts.begin(), m_row.texts.end());
    PGLItem node = list->insertRow(group, m_row.indexInGroup, views);
    doc.m_nodes.insert(doc.m_nodes.begin() + m_row.position, node);
    // A row of a file saved since is no row of the file on the disk: it keeps the bytes it had
    // there (in the file's encoding now), and is written from them while it is as it was read.
    const bool sameFile = m_row.generation == doc.m_generation;
    // A file row number holds only for the generation it was noted in. A row noted as file row 11
    // and put back after a save gets -1 and goes on with its noted bytes; without a save it keeps
    // 11 and needs no bytes of its own.
    const qsizetype fileRow = sameFile ? m_row.fileRow : -1;
    QByteArray bytes = fileRow < 0 ? m_row.fileBytes : QByteArray();
    if (!bytes.isEmpty() && m_row.encoding != doc.m_origin.format.encoding) {
        // The save between wrote the file in another encoding (Windows-1252 as UTF-8).
        QByteArray encoded;
        const bool held = TableTextCodec::encode(TableTextCodec::decode(bytes, m_row.encoding),
                                                 doc.m_origin.format.encoding, encoded);
        // A text the new encoding cannot hold gives up the bytes, which marks the row changed
        // below.
        bytes = held ? encoded : QByteArray();
    }
    if (fileRow < 0 && !m_row.fileFields.isEmpty())
        doc.m_fileFields.insert(node, m_row.fileFields);
    if (!bytes.isEmpty())
        doc.m_fileBytes.insert(node, bytes);
    // Without its bytes, it is written from its texts, and the fields of the columns the list
    // does not show from what they held.
    const bool changed = sameFile || !bytes.isEmpty() ? m_row.changed : true;
    doc.m_fileRows.insert(doc.m_fileRows.begin() + m_row.position, fileRow);
    doc.m_changed.insert(doc.m_changed.begin() + m_row.position, char(changed));
    doc.m_lastFound = -1;
    doc.indexPut(m_row.position, true);
    doc.showRow(node);
}

void RowCommand::take()
{
    TableDocument &doc = *m_document;
    TGroupList *list = doc.m_list;
    const auto at = size_t(m_row.position);
    PGLItem node = doc.m_nodes[at];
    TListGroup *group = list->groupOfNode(node);
    // What put() needs is noted before anything is removed; a row of the file gets its fields and
    // bytes from there, another from the maps.
    m_row.texts = list->nodeTexts(node).toStringList();
    m_row.group = group->caption();
    m_row.indexInGroup = group->indexOfRow(node);
    m_row.fileRow = doc.m_fileRows[at];
    m_row.changed = doc.m_changed[at] != 0;
    m_row.generation = doc.m_generation;
    m_row.fileFields =
        doc.m_fileRows[at] >= 0 ? doc.fieldsOfFileRow(doc.m_fileRows[at]) : doc.m_fileFields.value(node);
    m_row.fileBytes =
        doc.m_fileRows[at] >= 0 ? doc.bytesOfFileRow(doc.m_fileRows[at]) : doc.m_fileBytes.value(node);
    m_row.encoding = doc.m_origin.format.encoding;
    // Both maps are keyed by the node, which goes; put() enters the values under the new one.
    doc.m_fileFields.remove(node);
    doc.m_fileBytes.remove(node);
    for (int i = 0; i < list->groupCount(); ++i) {
        if (list->groupAt(i) == group)
            m_row.groupIndex = i;
    }
    // The index is told while the row still stands in the arrays and its group; put() tells it
    // after inserting.
    doc.indexTake(m_row.position, true);
    doc.m_nodes.erase(doc.m_nodes.begin() + m_row.position);
    doc.m_fileRows.erase(doc.m_fileRows.begin() + m_row.position);
    doc.m_changed.erase(doc.m_changed.begin() + m_row.position);
    doc.m_lastFound = -1;
    // The row before it, or its group, takes the focus; a group left empty goes.
    const int index = m_row.indexInGroup;
    list->removeRow(node);
    if (group->rowCount() == 0 && list->groupCount() > 1) {
        list->removeGroup(group);
        return;
    }
    // Of 5 rows, removing index 4 leaves 4 and picks min(4, 3) = 3; removing index 2 picks the row
    // that moved up to 2.
    doc.showRow(group->rowCount() == 0 ? group->node()
                                       : group->rowAt(std::min(index, group->rowCount() - 1)));
}

MoveCommand::MoveCommand(TableDocument *document, qsizetype position, const QString &from, int fromIndex,
                         int fromGroupIndex, const QString &to)
    : TableCommand(document, u"Nach „%1“ verschieben"_s.arg(to.left(40))), m_position(position), m_from(from),
      m_fromIndex(fromIndex), m_fromGroupIndex(fromGroupIndex), m_to(to)
{}

void MoveCommand::redo()
{
    TGroupList *list = m_document->m_list;
    // Undo removes a group this command made, since the move back empties it, so each redo looks
    // afresh.
    m_madeGroup = m_document->groupCaptioned(m_to) == nullptr;
    move(m_to, -1, list->groupCount(), m_madeGroup);
    redone();
}

void MoveCommand::undo()
{
    // The group the row came from may have gone when the move emptied it, so undo may make it
    // again at its old index.
    move(m_from, m_fromIndex, m_fromGroupIndex, true);
    undone();
}

void MoveCommand::move(const QString &caption, int index, int groupIndex, bool mayMakeGroup)
{
    TableDocument &doc = *m_document;
    TGroupList *list = doc.m_list;
    PGLItem node = doc.m_nodes[size_t(m_position)];
    TListGroup *from = list->groupOfNode(node);
    TListGroup *to = doc.groupCaptioned(caption);
    if (!to && mayMakeGroup)
        to = list->insertGroup(groupIndex, caption);
    if (!to)
        return;
    // The position stays, as only the group changes; the index is told before and after the move,
    // with false because the row stays in the document.
    doc.indexTake(m_position, false);
    list->moveRow(node, to, index < 0 ? to->rowCount() : index);
    doc.indexPut(m_position, false);
    if (from->rowCount() == 0)
        list->removeGroup(from);
    doc.m_changed[size_t(m_position)] = 1;
    doc.showRow(node);
}
