#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/glitem.h>

#include <QtGlobal>

namespace Zarvel {

class TGroupList;
class TListGroup;

// Who hears of a TGroupList's changes: its interface for assistive tools, which lives in a
// library above the list. The list knows only this; the one who listens registers itself on the
// list (TGroupListPrivate::setNotifier) for as long as it exists.
//
// Notices on the fill's path (rows added, texts written) go only to a registered notifier. The
// others also go to the one the process-wide maker gives for the list, so a tool that listens
// hears them before it has asked the list for its interface.
class ZARVEL_LIST_EXPORT GroupListNotifier
{
public:
    // The list's notifier when someone listens (made on the way if need be), nullptr otherwise.
    using Maker = GroupListNotifier *(*)(TGroupList *list);
    static void setMaker(Maker maker);
    static Maker maker();

    virtual ~GroupListNotifier();

    // Clear list, sort or a change of the columns: what was told of rows and columns is void.
    virtual void reset() = 0;
    // The focused node changed, or the list got the keyboard.
    virtual void focusMoved() = 0;
    virtual void selectionMoved(PGLItem previous) = 0;
    // Text index of row was written (-1: all of them).
    virtual void textWritten(PGLItem row, qsizetype index) = 0;
    // group was expanded or collapsed; rowCount of its rows were shown or hidden.
    virtual void groupToggled(TListGroup *group, int rowCount) = 0;
    // count rows were appended to the group of first, first among them; scattered: they went to
    // several groups, or a sort has moved them since.
    virtual void rowsAdded(PGLItem first, int count, bool scattered) = 0;
    // The header has the keyboard, or its focused section changed.
    virtual void headerFocusMoved() {}
    // The header's keys resized column (moved: moved it).
    virtual void headerColumnChanged(int column, bool moved)
    {
        Q_UNUSED(column);
        Q_UNUSED(moved);
    }
    // The list is being destroyed; no notice follows.
    virtual void listDestroyed() = 0;

private:
    static Maker s_maker;
};

} // namespace Zarvel
