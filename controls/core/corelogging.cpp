#include "corelogging.h"

Q_LOGGING_CATEGORY(lcZarvelCore, "zarvel.core")
