#pragma once

#include <QAccessible>

// The accessible interface of the list classes (TGroupList); nullptr for any other class.
QAccessibleInterface *createGroupListAccessibleInterface(const QString &className, QObject *object);

// Makes Qt use createGroupListAccessibleInterface; once is enough, further calls do nothing.
void installGroupListAccessibleFactory();
