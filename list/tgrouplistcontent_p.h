#pragma once

#include "groupliststore_p.h"

#include <memory>

namespace Zarvel {

// What a TGroupListContent holds: a store of its own, which no list shows until
// TGroupList::setContent() takes it over whole.
class TGroupListContentPrivate
{
public:
    TGroupListContentPrivate() : store(std::make_shared<GroupListStore>()) {}

    std::shared_ptr<GroupListStore> store;
    int lookupColumn = -1;
};

} // namespace Zarvel
