/*
 * Logs how long a list takes to paint a first row whose texts are there. The watcher is a child of
 * the list and filters its viewport's events: arming stores a label and the present time, and the
 * first later paint that finds a filled row logs both spans and disarms. Arming again before that
 * replaces the label and restarts the second span.
 */
#include "rowstiming.h"

#include <zarvel/list/tgrouplist.h>

#include <QEvent>
#include <QFile>

#include <ctime>
#include <unistd.h>

using Zarvel::PGLItem;

Q_LOGGING_CATEGORY(lcZarvelTiming, "zarvel.timing", QtWarningMsg)

void RowsTiming::watch(TGroupList *list)
{
    if (lcZarvelTiming().isDebugEnabled())
        new RowsTiming(list);
}

RowsTiming::RowsTiming(TGroupList *list) : QObject(list), m_list(list)
{
    list->viewport()->installEventFilter(this);
    arm("first rows painted");
    connect(list, &TGroupList::sortIndicatorChanged, this, [this] { arm("sorted rows painted"); });
}

void RowsTiming::expect(TGroupList *list, const char *what)
{
    if (auto *timing = list->findChild<RowsTiming *>(QString(), Qt::FindDirectChildrenOnly))
        timing->arm(what);
}

qint64 RowsTiming::sinceStart()
{
    // The process's start in clock ticks since boot, the 22nd field of its stat line.
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The second field, the program's name in parentheses, may itself hold spaces or a ')', so the
    // split begins after the last one. There the 3rd field has index 0, which puts the 22nd at 19.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 20)
        return -1;
    const qint64 startTicks = fields.at(19).toLongLong();
    timespec now{};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    const qint64 ticks = ::sysconf(_SC_CLK_TCK);
    // With 100 ticks a second, a start at tick 5000 and 52.3 s since boot give 52300 - 50000 =
    // 2300 ms.
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - startTicks * 1000 / ticks;
}

void RowsTiming::arm(const char *what)
{
    m_what = what;
    m_since = sinceStart();
}

bool RowsTiming::eventFilter(QObject *watched, QEvent *event)
{
    if (m_what && event->type() == QEvent::Paint) {
        // The first row in view, below any group rows at the top.
        PGLItem first = nullptr;
        const QWidget *viewport = m_list->viewport();
        for (int y = 1; y < viewport->height() && !first; y += 4) {
            const PGLItem node = m_list->itemAt(QPoint(viewport->width() / 2, y));
            if (node && !m_list->isGroup(node))
                first = node;
        }
        if (first && !m_list->nodeTexts(first).value(0).isEmpty()) {
            const qint64 now = sinceStart();
            qCDebug(lcZarvelTiming, "%s: %lld ms after start, %lld ms after asking", m_what, now,
                    now - m_since);
            m_what = nullptr;
        }
    }
    return QObject::eventFilter(watched, event);
}
