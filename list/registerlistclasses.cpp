#include "registerlistclasses.h"

#include <zarvel/core/componentregistry.h>
#include <zarvel/list/tgrouplist.h>

namespace Zarvel {

using namespace Qt::StringLiterals;

void registerListClasses()
{
    Zarvel::ComponentRegistry::instance().add<TGroupList>(u"TGroupList"_s);
    // A form's handlers take the node handle by this name (the program's own files name it
    // unqualified); the node's type is opaque to them, so moc records the name alone, which must
    // resolve to the type the list's events pass.
    qRegisterMetaType<PGLItem>("PGLItem");
}

} // namespace Zarvel
