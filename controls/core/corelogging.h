#pragma once

#include <QLoggingCategory>

// What the core library logs, under "zarvel.core": QT_LOGGING_RULES switches it, e.g.
// "zarvel.core.warning=false".
Q_DECLARE_LOGGING_CATEGORY(lcZarvelCore)
