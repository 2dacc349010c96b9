#pragma once

#include "rowsource.h"
#include <zarvel/list/tgrouplistcolumn.h>

using Zarvel::TGroupListColumn;

// The order at the source that a sort by the list's column (its data column plus one) read as
// type asks for; Unsorted for a column that holds no data.
RowSource::Order columnOrder(int listColumn, TGroupListColumn::TSortType type, Qt::SortOrder order);
