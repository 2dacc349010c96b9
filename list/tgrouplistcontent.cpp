#include <zarvel/list/tgrouplistcontent.h>

#include "tgrouplistcontent_p.h"
#include <zarvel/list/listerror.h>

namespace Zarvel {

using namespace Qt::StringLiterals;

TGroupListContent::TGroupListContent() : d(std::make_unique<TGroupListContentPrivate>()) {}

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
    const int index = groupCount();
    d->store->appendGroup(caption);
    return index;
}

int TGroupListContent::addGroup(QStringView caption, int rowCount)
{
    const int index = groupCount();
    d->store->appendPlaces(caption, rowCount);
    return index;
}

void TGroupListContent::addRow(int group, std::span<const QStringView> texts)
{
    if (group < 0 || group >= groupCount())
        throw ListError(u"Index out of bounds"_s);
    // A group of places takes no row.
    if (!d->store->appendRow(d->store->group(size_t(group)), texts))
        throw ListError(u"Index out of bounds"_s);
}

int TGroupListContent::groupCount() const
{
    return d->store->groupCount();
}

qsizetype TGroupListContent::rowCount() const
{
    return d->store->rowCount();
}

int TGroupListContent::rowCount(int group) const
{
    if (group < 0 || group >= groupCount())
        throw ListError(u"Index out of bounds"_s);
    return d->store->group(size_t(group))->rowCount();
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
    d->store->setLookupColumn(column);
}

int TGroupListContent::lookupColumn() const
{
    return d->lookupColumn;
}

void TGroupListContent::setRowProvider(TGroupListRowProvider *provider)
{
    d->store->setRowProvider(provider);
}

} // namespace Zarvel
