/*
 * Defines the logging category that the appearance library's messages go through.
 */
#include <zarvel/appearance/appearancelogging.h>

Q_LOGGING_CATEGORY(lcZarvelAppearance, "zarvel.appearance")
