#pragma once

#include <zarvel/listaccessibility/zarvel_listaccessibility_export.h>

#include <QAccessible>

// The accessible interface of the list classes (TGroupList); nullptr for any other class.
ZARVEL_LISTACCESSIBILITY_EXPORT QAccessibleInterface *
createGroupListAccessibleInterface(const QString &className, QObject *object);

// Makes Qt use createGroupListAccessibleInterface; once is enough, further calls do nothing.
ZARVEL_LISTACCESSIBILITY_EXPORT void installGroupListAccessibleFactory();
