#pragma once

/// \file
/// What assistive tools see of a TGroupList: call installGroupListAccessibleFactory() once, and
/// screen readers read the list as a table of groups and rows.

#include <zarvel/listaccessibility/zarvel_listaccessibility_export.h>

#include <QAccessible>

namespace Zarvel {

/// The accessible interface of the list classes (TGroupList) for object, whose class is
/// className; nullptr for any other class. Qt calls it through the installed factory.
ZARVEL_LISTACCESSIBILITY_EXPORT QAccessibleInterface *
createGroupListAccessibleInterface(const QString &className, QObject *object);

/// Makes Qt use createGroupListAccessibleInterface(); once is enough, further calls do nothing.
ZARVEL_LISTACCESSIBILITY_EXPORT void installGroupListAccessibleFactory();

} // namespace Zarvel
