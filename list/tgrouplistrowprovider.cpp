#include <zarvel/list/tgrouplistrowprovider.h>

namespace Zarvel {

TGroupListRowProvider::~TGroupListRowProvider() = default;

} // namespace Zarvel
