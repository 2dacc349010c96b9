#pragma once

#include <QAccessible>

// Creates the accessible interface of a component class of this library; nullptr for any
// other class, which leaves it to Qt.
QAccessibleInterface *createAccessibleInterface(const QString &className, QObject *object);

// Makes Qt use createAccessibleInterface; once is enough, further calls do nothing.
void installAccessibleFactory();
