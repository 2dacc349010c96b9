// The list's cell editing: its API over the editor (grouplisteditor.cpp).
#include <zarvel/list/tgrouplist.h>

#include "grouplisteditor_p.h"
#include "tgrouplist_p.h"

GroupListEditor *TGroupList::cellEditing()
{
    if (!m_cellEditing) {
        m_cellEditing = new GroupListEditor(this);
        // Handles of the rows before are void: an editor on one of them goes.
        connect(this, &TGroupList::contentReset, m_cellEditing, &GroupListEditor::cancel);
    }
    return m_cellEditing;
}

TGroupList::EditTriggers TGroupList::editTriggers() const
{
    return m_editTriggers;
}

void TGroupList::setEditTriggers(EditTriggers triggers)
{
    m_editTriggers = triggers;
}

bool TGroupList::isColumnEditable(int column) const
{
    return m_cellEditing && m_cellEditing->isColumnEditable(column);
}

void TGroupList::setColumnEditable(int column, bool editable)
{
    if (editable || m_cellEditing)
        cellEditing()->setColumnEditable(column, editable);
}

bool TGroupList::editCell(PGLItem row, int column)
{
    return m_cellEditing && m_cellEditing->open(row, column);
}

bool TGroupList::isEditing() const
{
    return m_cellEditing && m_cellEditing->isOpen();
}

QWidget *TGroupList::cellEditor() const
{
    return m_cellEditing ? m_cellEditing->widget() : nullptr;
}

bool TGroupList::commitEdit()
{
    return !m_cellEditing || m_cellEditing->commit();
}

void TGroupList::cancelEdit()
{
    if (m_cellEditing)
        m_cellEditing->cancel();
}

// Rows and groups put in, taken out and moved by the list's owner.
TListGroup *TGroupList::insertGroup(int index, const QString &caption)
{
    return d->store->insertGroup(index, caption);
}

void TGroupList::removeGroup(TListGroup *group)
{
    cancelEdit(); // the row edited may go or move
    d->store->removeGroup(group);
}

PGLItem TGroupList::insertRow(TListGroup *group, int index, std::span<const QStringView> texts)
{
    return d->store->insertRow(group, index, texts);
}

void TGroupList::removeRow(PGLItem row)
{
    cancelEdit(); // the row edited may go or move
    d->store->removeRows(std::span<const PGLItem>(&row, 1));
}

void TGroupList::moveRow(PGLItem row, TListGroup *group, int index)
{
    cancelEdit(); // the row edited may go or move
    d->store->moveRow(row, group, index);
}
