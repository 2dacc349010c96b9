/*
 * Connects the list to Qt accessibility both ways: the factory answers Qt's requests for an
 * interface, and the maker hands the list its notifier.
 */
#include <zarvel/listaccessibility/grouplistaccessiblefactory.h>

#include "grouplistaccessible_p.h"
#include <zarvel/list/tgrouplist.h>

namespace Zarvel {

using namespace Qt::StringLiterals;

QAccessibleInterface *createGroupListAccessibleInterface(const QString &className, QObject *object)
{
    // Qt retries with each base class's name, so this exact match also serves subclasses and the
    // cast holds.
    if (className == "Zarvel::TGroupList"_L1)
        return new GroupListAccessible(static_cast<TGroupList *>(object));
    return nullptr;
}

void installGroupListAccessibleFactory()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(&createGroupListAccessibleInterface);
    GroupListNotifier::setMaker(&GroupListAccessible::notifierOf);
}

} // namespace Zarvel
