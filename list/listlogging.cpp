#include <zarvel/list/listlogging.h>

Q_LOGGING_CATEGORY(lcZarvelList, "zarvel.list")
