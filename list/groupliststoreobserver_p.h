#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/glitem.h>

#include <Qt>
#include <QtGlobal>

#include <vector>

namespace Zarvel {

class TGroupList;
class TListGroup;

// Who hears of the changes of a GroupListStore: each list that shows it. The store tells every
// change to every observer, whichever of them made it, so two lists over one store stay alike.
// A notice comes once the change is made, except nodeRemoving(), which comes while the node still
// exists. No notice hands out anything the observer must free.
class ZARVEL_LIST_EXPORT GroupListStoreObserver
{
public:
    virtual ~GroupListStoreObserver();

    // The list this observer is, if it is one: TListGroup::list() names it.
    virtual TGroupList *observingList() const { return nullptr; }
    // Whether the observer holds node (its focus, its selection) so that the node of a place
    // must stay while it does.
    virtual bool holdsNode(PGLItem node) const
    {
        Q_UNUSED(node);
        return false;
    }

    // Every group and row went: the handles of before are void.
    virtual void storeReset() = 0;
    // group was appended after the last one, or inserted (then layoutChanged() came just before).
    virtual void groupInserted(TListGroup *group) = 0;
    // row was appended to its group after its last row; its texts may follow without a notice.
    virtual void rowAppended(PGLItem row) = 0;
    // node, a group or a row, is about to go; successor is the node that takes its place (its
    // group for a row, the next or previous group for a group), nullptr when none is left.
    virtual void nodeRemoving(PGLItem node, PGLItem successor) = 0;
    // Groups or rows were inserted, removed or moved in place.
    virtual void layoutChanged() = 0;
    // Text index of node (-1: all of them) is about to be written, then was written.
    virtual void textChanging(PGLItem node, qsizetype index) = 0;
    virtual void textChanged(PGLItem node, qsizetype index) = 0;
    // group now shows (expanded) or hides its rows.
    virtual void groupToggled(TListGroup *group) = 0;
    // groups, in their order, all now show or hide their rows; by default told one by one.
    virtual void groupsToggled(const std::vector<TListGroup *> &groups)
    {
        for (TListGroup *group : groups)
            groupToggled(group);
    }
    // The rows of every group now stand sorted by column in order; indicatorMoved: the column or
    // the direction differ from the sort before.
    virtual void sorted(int column, Qt::SortOrder order, bool indicatorMoved) = 0;
};

} // namespace Zarvel
