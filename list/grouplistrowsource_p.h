#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/list/glitem.h>

namespace Zarvel {

class GroupListStore;

// The source of the texts of rows a store holds as places: rows appended with no texts, read
// the first time something wants them. A million rows then come in at the cost of their nodes,
// and only the rows that are shown, edited or read through a handle pay for their texts.
class ZARVEL_LIST_EXPORT GroupListRowSource
{
public:
    virtual ~GroupListRowSource();

    // Writes the texts of row, a place of store, with GroupListStore::fillPlace().
    virtual void readPlace(GroupListStore &store, PGLItem row) = 0;
    // Writes the texts of every place of store: a sort or a lookup is about to read a column of
    // every row.
    virtual void readPlaces(GroupListStore &store) = 0;
};

} // namespace Zarvel
