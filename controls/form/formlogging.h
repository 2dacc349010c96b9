#pragma once

#include <QLoggingCategory>

// What the form library logs, under "zarvel.form": QT_LOGGING_RULES switches it, e.g.
// "zarvel.form.warning=false".
Q_DECLARE_LOGGING_CATEGORY(lcZarvelForm)
