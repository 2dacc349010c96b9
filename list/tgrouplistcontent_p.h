#pragma once

#include "grouplistlookupindex_p.h"
#include "grouplistnodestore_p.h"
#include <zarvel/list/tlistgroup.h>

#include <memory>
#include <vector>

// What a TGroupListContent holds: the same node store, group handles and lookup index a list
// keeps, so that the list can take them over as they are. The handles belong to no list until
// then.
class TGroupListContentPrivate
{
public:
    GroupListNodeStore nodes;
    GroupListGroups groups;
    qsizetype rowCount = 0;
    int lookupColumn = -1;
    GroupListLookupIndex lookupIndex;
};
