/*
 * Defines the logging category that the accessibility library's messages go through.
 */
#include <zarvel/accessibility/accessibilitylogging.h>

Q_LOGGING_CATEGORY(lcZarvelAccessibility, "zarvel.accessibility")
