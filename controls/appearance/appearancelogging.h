#pragma once

#include <QLoggingCategory>

// What the appearance library logs, under "zarvel.appearance": QT_LOGGING_RULES switches it, e.g.
// "zarvel.appearance.warning=false".
Q_DECLARE_LOGGING_CATEGORY(lcZarvelAppearance)
