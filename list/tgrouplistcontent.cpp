/*
 * Builds groups and rows in a store of its own, adding the index checks and turning the store's
 * refusal of a row into a ListError. Groups are addressed by index, which adding a group returns.
 * A move leaves the source a fresh private object, so d is not null afterwards and the methods
 * need no test for it. The lookup column is held both here and in the store, and has to be set
 * before the rows whose keys are wanted.
 */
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

// The checks all run before the store is touched, so a ListError leaves both contents as they
// were. With 3 groups here, joins of 2,-1 continue group 2 with other's first group and put its
// second at index 3; a join of 3 throws.
void TGroupListContent::append(TGroupListContent &&other, std::span<const int> joins)
{
    if (&other == this)
        return;
    const int groups = groupCount();
    for (const int into : joins)
        if (into >= groups)
            throw ListError(u"Index out of bounds"_s);
    // Places are rows a provider writes by their index in their group: they go on with no group
    // and take no other group's rows.
    const GroupListStore &from = *other.d->store;
    for (int g = 0; g < from.groupCount(); ++g)
        if (GroupListStore::holdsPlaces(from.group(size_t(g))))
            throw ListError(u"Groups of places cannot be joined"_s);
    for (const int into : joins)
        if (into >= 0 && GroupListStore::holdsPlaces(d->store->group(size_t(into))))
            throw ListError(u"Groups of places cannot be joined"_s);
    d->store->append(*other.d->store, joins);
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
    // Read first, since the new private object starts at -1; setLookupColumn() then sets it in the
    // new store too.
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
