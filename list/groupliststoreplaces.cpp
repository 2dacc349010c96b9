// Groups whose rows are places: the group holds its count, and a row's node is made when the row
// is asked for and let go again once the row has long been out of view, so what is held does not
// grow with the rows.
#include "groupliststore_p.h"

#include <zarvel/list/tlistgroup.h>

#include <QVarLengthArray>

#include <algorithm>

namespace Zarvel {

TListGroup *GroupListStore::appendPlaces(QStringView caption, int rows)
{
    TListGroup *group = appendGroup(caption);
    rows = std::max(rows, 0);
    group->m_places = rows;
    ++m_placeGroups;
    m_rowCount += rows;
    if (group->isExpanded())
        m_shownRowCount += rows;
    // Neither keeps a key per place: sorting and the lookup are the provider's.
    m_lookupIndex.markStale();
    m_sortKeys.clear();
    return group;
}

PGLItem GroupListStore::heldPlace(const TListGroup *group, int index) const
{
    const auto found = m_places.constFind(PlaceKey(group, index));
    return found == m_places.cend() ? nullptr : found->node;
}

PGLItem GroupListStore::placeRow(TListGroup *group, int index)
{
    const auto found = m_places.find(PlaceKey(group, index));
    if (found != m_places.end()) {
        found->used = ++m_placeUses;
        return found->node;
    }
    if (m_places.size() >= MostHeldPlaces)
        trimPlaces(m_placeKeep);
    PGLItem node;
    const std::span<const QString> texts =
        m_rowProvider ? m_rowProvider->placeTexts(group->node()->index, index) : std::span<const QString>();
    if (texts.empty()) {
        node = m_nodes.create();
    } else {
        QVarLengthArray<QStringView, 16> views(texts.begin(), texts.end());
        node = m_nodes.create(std::span<const QStringView>(views.data(), size_t(views.size())));
    }
    node->group = group;
    node->index = index;
    m_places.insert(PlaceKey(group, index), Place{node, ++m_placeUses});
    return node;
}

void GroupListStore::releasePlacesOf(const TListGroup *group, PGLItem next)
{
    for (auto it = m_places.begin(); it != m_places.end();) {
        if (it.key().first != group) {
            ++it;
            continue;
        }
        PGLItem gone = it->node;
        tell([gone, next](GroupListStoreObserver *o) { o->nodeRemoving(gone, next); });
        it = m_places.erase(it);
        m_nodes.release(gone);
    }
}

void GroupListStore::trimPlaces(qsizetype keep)
{
    keep = std::max<qsizetype>(keep, 0);
    m_placeKeep = keep;
    if (m_places.size() <= keep)
        return;
    // The keep most recently used stay; of the others, those an observer holds.
    std::vector<quint64> uses;
    uses.reserve(size_t(m_places.size()));
    for (const Place &place : std::as_const(m_places))
        uses.push_back(place.used);
    const auto nth = uses.end() - keep;
    std::nth_element(uses.begin(), nth, uses.end());
    const quint64 oldestKept = keep > 0 ? *nth : ~quint64(0);
    for (auto it = m_places.begin(); it != m_places.end();) {
        const PGLItem node = it->node;
        const bool held = it->used >= oldestKept ||
                          std::any_of(m_observers.begin(), m_observers.end(),
                                      [node](const GroupListStoreObserver *o) { return o->holdsNode(node); });
        if (held) {
            ++it;
            continue;
        }
        it = m_places.erase(it);
        m_nodes.release(node);
    }
    m_nodes.compactTextsIfWanted();
}

void GroupListStore::dropPlaceTexts()
{
    for (const Place &place : std::as_const(m_places))
        m_nodes.dropTexts(place.node);
    m_nodes.compactTextsIfWanted();
}

} // namespace Zarvel
