#include "registerlistclasses.h"

#include "componentregistry.h"
#include "tgrouplist.h"

using namespace Qt::StringLiterals;

void registerListClasses()
{
    ComponentRegistry::instance().add<TGroupList>(u"TGroupList"_s);
}
