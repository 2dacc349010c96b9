/*
 * Defines the logging category that the header declares, once for the library.
 */
#include <zarvel/widgets/widgetslogging.h>

Q_LOGGING_CATEGORY(lcZarvelWidgets, "zarvel.widgets")
