/*
 * Turns a list column, its sort type and the direction into the Order that a row source sorts by,
 * one kind for each sort type.
 */
#include "columnorder.h"

RowSource::Order columnOrder(int listColumn, TGroupListColumn::TSortType type, Qt::SortOrder order)
{
    RowSource::Order by;
    switch (type) {
    case TGroupListColumn::stTextNoCase:
        by.kind = RowSource::Order::Text;
        break;
    case TGroupListColumn::stText:
        by.kind = RowSource::Order::TextCase;
        break;
    case TGroupListColumn::stNumeric:
        by.kind = RowSource::Order::Numeric;
        break;
    case TGroupListColumn::stDate:
        by.kind = RowSource::Order::Date;
        break;
    }
    by.column = listColumn - 1;
    by.descending = order == Qt::DescendingOrder;
    // List column 0 gives -1 here and, like one past the data, gets the default Order.
    if (by.column < 0 || by.column >= RowSource::ColumnCount)
        return RowSource::Order{};
    return by;
}
