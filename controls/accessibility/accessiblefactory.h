#pragma once

#include <zarvel/accessibility/zarvel_accessibility_export.h>

#include <QAccessible>

// Creates the accessible interface of a component class of this library; nullptr for any
// other class, which leaves it to Qt.
ZARVEL_ACCESSIBILITY_EXPORT QAccessibleInterface *createAccessibleInterface(const QString &className,
                                                                            QObject *object);

// Makes Qt use createAccessibleInterface; once is enough, further calls do nothing.
ZARVEL_ACCESSIBILITY_EXPORT void installAccessibleFactory();
