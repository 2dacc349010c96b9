#pragma once

#include <QLoggingCategory>

// What the styling library logs, under "zarvel.styling": QT_LOGGING_RULES switches it, e.g.
// "zarvel.styling.warning=false".
Q_DECLARE_LOGGING_CATEGORY(lcZarvelStyling)
