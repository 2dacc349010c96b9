#pragma once

#include <QLoggingCategory>

// What the list library logs, under "zarvel.list": QT_LOGGING_RULES switches it, e.g.
// "zarvel.list.warning=false".
Q_DECLARE_LOGGING_CATEGORY(lcZarvelList)
