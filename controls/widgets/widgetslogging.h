#pragma once

#include <QLoggingCategory>

// What the widgets library logs, under "zarvel.widgets": QT_LOGGING_RULES switches it, e.g.
// "zarvel.widgets.warning=false".
Q_DECLARE_LOGGING_CATEGORY(lcZarvelWidgets)
