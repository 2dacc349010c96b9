/*
 * Defines the logging category once, for every user of its declaration.
 */
#include <zarvel/styling/stylinglogging.h>

Q_LOGGING_CATEGORY(lcZarvelStyling, "zarvel.styling")
