/*
 * Keeps the columns in two sequences of equal length: the columns by logical index, and the
 * logical indices by screen position. Appending and truncating bring both up to date before
 * changed() goes out, while a move touches only the screen order, so logical indices stay valid.
 */
#include <zarvel/list/tgrouplistcolumns.h>

#include <QList>

namespace Zarvel {

struct TGroupListColumns::Private
{
    QList<TGroupListColumn *> columns;
    // A permutation of 0..count()-1: the value at a visual position is the logical index shown
    // there.
    QList<int> visualOrder;
};

TGroupListColumns::TGroupListColumns(QObject *parent) : QObject(parent), d(std::make_unique<Private>()) {}

TGroupListColumns::~TGroupListColumns() = default;

TGroupListColumn *TGroupListColumns::append()
{
    auto *column = new TGroupListColumn(this);
    connect(column, &TGroupListColumn::changed, this, &TGroupListColumns::changed);
    d->visualOrder.append(int(d->columns.size()));
    d->columns.append(column);
    Q_EMIT changed();
    return column;
}

void TGroupListColumns::truncate(int count)
{
    if (count < 0 || count >= this->count())
        return;
    while (d->columns.size() > count)
        delete d->columns.takeLast();
    // Closes the gaps without reordering the rest: 2,0,3,1 cut to 2 columns leaves 0,1.
    d->visualOrder.removeIf([count](int logical) { return logical >= count; });
    Q_EMIT changed();
}

int TGroupListColumns::count() const
{
    return int(d->columns.size());
}

const TGroupListColumn *TGroupListColumns::item(int logical) const
{
    return d->columns.value(logical);
}

TGroupListColumn *TGroupListColumns::item(int logical)
{
    return d->columns.value(logical);
}

int TGroupListColumns::logicalIndex(int visual) const
{
    return d->visualOrder.value(visual, -1);
}

int TGroupListColumns::visualIndex(int logical) const
{
    return int(d->visualOrder.indexOf(logical));
}

void TGroupListColumns::moveColumn(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= count() || to >= count())
        return;
    // Moving 0 to 2 turns the order 0,1,2 into 1,2,0.
    d->visualOrder.move(from, to);
    Q_EMIT changed();
}

} // namespace Zarvel
