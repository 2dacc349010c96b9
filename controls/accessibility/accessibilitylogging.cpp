#include "accessibilitylogging.h"

Q_LOGGING_CATEGORY(lcZarvelAccessibility, "zarvel.accessibility")
