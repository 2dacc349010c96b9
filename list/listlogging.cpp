#include "listlogging_p.h"

#include <QMutex>
#include <QSet>

namespace Zarvel {

Q_LOGGING_CATEGORY(lcZarvelList, "zarvel.list")

bool firstWarningFrom(const void *site)
{
    // Any thread may ask; a program has as many sites as lines of code, no more.
    static QMutex mutex;
    static QSet<const void *> warned;
    const QMutexLocker lock(&mutex);
    if (warned.contains(site))
        return false;
    warned.insert(site);
    return true;
}

} // namespace Zarvel
