/*
 * Gives the provider its out-of-line destructor and a placeTexts() that has no texts ready.
 */
#include <zarvel/list/tgrouplistrowprovider.h>

namespace Zarvel {

TGroupListRowProvider::~TGroupListRowProvider() = default;

std::span<const QString> TGroupListRowProvider::placeTexts(int group, int row)
{
    Q_UNUSED(group);
    Q_UNUSED(row);
    return {};
}

} // namespace Zarvel
