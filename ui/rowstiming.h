#pragma once

#include <QLoggingCategory>
#include <QObject>

namespace Zarvel {
class TGroupList;
} // namespace Zarvel

using Zarvel::TGroupList;

// "zarvel.timing": when the list first shows rows with their texts, after the program's start
// and after each sort, for measuring a large table's first frame in the real program. Off
// unless QT_LOGGING_RULES="zarvel.timing.debug=true"; it only watches, and changes nothing.
Q_DECLARE_LOGGING_CATEGORY(lcZarvelTiming)

class RowsTiming : public QObject
{
    Q_OBJECT

public:
    // Watches list when the category is on; does nothing otherwise.
    static void watch(TGroupList *list);
    // What the next report of list's watcher is about (new rows shown), when it is watched.
    static void expect(TGroupList *list, const char *what);
    // Milliseconds since the process started.
    static qint64 sinceStart();

    // Reports the next paint that shows the first row in view with its texts, under what.
    void arm(const char *what);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit RowsTiming(TGroupList *list);

    TGroupList *m_list;
    const char *m_what = nullptr;
    qint64 m_since = 0;
};
