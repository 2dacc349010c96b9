#include "appearancelogging.h"

Q_LOGGING_CATEGORY(lcZarvelAppearance, "zarvel.appearance")
