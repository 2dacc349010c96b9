#include <zarvel/list/tgrouplistcontent.h>

#include "tgrouplistcontent_p.h"
#include <zarvel/list/listerror.h>

using namespace Qt::StringLiterals;

TGroupListContent::TGroupListContent() : d(std::make_unique<TGroupListContentPrivate>())
{
    d->lookupIndex.reset(-1, {}, {0});
}

TGroupListContent::~TGroupListContent() = default;

// A moved-from content stays usable and empty.
TGroupListContent::TGroupListContent(TGroupListContent &&other)
    : d(std::exchange(other.d, std::make_unique<TGroupListContentPrivate>()))
{}

TGroupListContent &TGroupListContent::operator=(TGroupListContent &&other)
{
    if (this != &other)
        d = std::exchange(other.d, std::make_unique<TGroupListContentPrivate>());
    return *this;
}

int TGroupListContent::addGroup(QStringView caption)
{
    // As the list does: the group before is full now.
    if (!d->groups.empty())
        d->groups.back()->closeRows();
    PGLItem node = d->nodes.create(1);
    d->nodes.appendText(node, caption);
    const int index = groupCount();
    d->groups.append(nullptr, node);
    d->lookupIndex.groupAdded();
    return index;
}

void TGroupListContent::addRow(int group, std::span<const QStringView> texts)
{
    if (group < 0 || group >= groupCount())
        throw ListError(u"Index out of bounds"_s);
    // The row's record is sized once and its texts narrowed in the same pass.
    PGLItem row = d->nodes.create(texts);
    d->groups[size_t(group)]->appendRow(row);
    d->lookupIndex.rowAdded(row);
    if (!texts.empty())
        d->lookupIndex.textWritten(row, -1);
    ++d->rowCount;
}

int TGroupListContent::groupCount() const
{
    return int(d->groups.size());
}

qsizetype TGroupListContent::rowCount() const
{
    return d->rowCount;
}

int TGroupListContent::rowCount(int group) const
{
    if (group < 0 || group >= groupCount())
        throw ListError(u"Index out of bounds"_s);
    return d->groups[size_t(group)]->rowCount();
}

void TGroupListContent::clear()
{
    const int column = d->lookupColumn;
    d = std::make_unique<TGroupListContentPrivate>();
    setLookupColumn(column);
}

void TGroupListContent::setLookupColumn(int column)
{
    d->lookupColumn = column;
    // Current from the first row on, unless rows came before the column was set.
    if (d->rowCount == 0)
        d->lookupIndex.reset(column, {}, std::vector<int>(d->groups.size() + 1, 0));
    else
        d->lookupIndex.markStale();
}

int TGroupListContent::lookupColumn() const
{
    return d->lookupColumn;
}
