/*
 * Defines, once for the library, the logging category its header declares.
 */
#include <zarvel/core/corelogging.h>

Q_LOGGING_CATEGORY(lcZarvelCore, "zarvel.core")
