/*
 * Defines the logging category under which the list library's messages appear.
 */
#include "listlogging_p.h"

Q_LOGGING_CATEGORY(lcZarvelList, "zarvel.list")
