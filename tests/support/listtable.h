#pragma once

// The whole content of a list as plain values, to compare before and after an action.

#include <zarvel/list/tgrouplist.h>
#include <zarvel/list/tlistgroup.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

using Zarvel::TGroupList;
using Zarvel::TListGroup;

// Each group's caption with the texts of its rows, in display order.
using Table = QList<QPair<QString, QList<QStringList>>>;

inline Table tableOf(TGroupList *list)
{
    Table table;
    for (int g = 0; g < list->groupCount(); ++g) {
        TListGroup *group = list->groupAt(g);
        QList<QStringList> rows;
        for (int r = 0; r < group->rowCount(); ++r)
            rows.append(group->rowTextsAt(r));
        table.append({group->caption(), rows});
    }
    return table;
}
