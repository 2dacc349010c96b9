// The list's cell editing: its API over the editor (grouplisteditor.cpp).
#include <zarvel/list/tgrouplist.h>

#include "grouplisteditor_p.h"
#include "tgrouplist_p.h"

namespace Zarvel {

GroupListEditor *TGroupListPrivate::editor()
{
    if (!cellEditing) {
        cellEditing = new GroupListEditor(q);
        // Handles of the rows before are void: an editor on one of them goes.
        QObject::connect(q, &TGroupList::contentReset, cellEditing, &GroupListEditor::cancel);
    }
    return cellEditing;
}

TGroupList::EditTriggers TGroupList::editTriggers() const
{
    return d->editTriggers;
}

void TGroupList::setEditTriggers(EditTriggers triggers)
{
    d->editTriggers = triggers;
}

bool TGroupList::isColumnEditable(int column) const
{
    return d->cellEditing && d->cellEditing->isColumnEditable(column);
}

void TGroupList::setColumnEditable(int column, bool editable)
{
    if (editable || d->cellEditing)
        d->editor()->setColumnEditable(column, editable);
}

bool TGroupList::editCell(PGLItem row, int column)
{
    return d->cellEditing && d->cellEditing->open(row, column);
}

bool TGroupList::isEditing() const
{
    return d->cellEditing && d->cellEditing->isOpen();
}

QWidget *TGroupList::cellEditor() const
{
    return d->cellEditing ? d->cellEditing->widget() : nullptr;
}

bool TGroupList::commitEdit()
{
    return !d->cellEditing || d->cellEditing->commit();
}

void TGroupList::cancelEdit()
{
    if (d->cellEditing)
        d->cellEditing->cancel();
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

} // namespace Zarvel
