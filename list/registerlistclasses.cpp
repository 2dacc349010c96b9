#include "registerlistclasses_p.h"

#include <zarvel/core/componentregistry.h>
#include <zarvel/list/tgrouplist.h>

using namespace Qt::StringLiterals;

void registerListClasses()
{
    ComponentRegistry::instance().add<TGroupList>(u"TGroupList"_s);
}
