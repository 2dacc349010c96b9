#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <QAccessible>

// The accessible interface of the list classes (TGroupList); nullptr for any other class.
ZARVEL_LIST_EXPORT QAccessibleInterface *createGroupListAccessibleInterface(const QString &className,
                                                                            QObject *object);

// Makes Qt use createGroupListAccessibleInterface; once is enough, further calls do nothing.
ZARVEL_LIST_EXPORT void installGroupListAccessibleFactory();
