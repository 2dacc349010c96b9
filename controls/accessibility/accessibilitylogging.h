#pragma once

#include <QLoggingCategory>

// What the accessibility library logs, under "zarvel.accessibility": QT_LOGGING_RULES switches it, e.g.
// "zarvel.accessibility.warning=false".
Q_DECLARE_LOGGING_CATEGORY(lcZarvelAccessibility)
