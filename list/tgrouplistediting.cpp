// The list's cell editing: its API over the editor (grouplisteditor.cpp).
#include <zarvel/list/tgrouplist.h>

#include "grouplisteditor_p.h"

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
