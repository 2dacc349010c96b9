#include <zarvel/list/tgrouplistrowprovider.h>

TGroupListRowProvider::~TGroupListRowProvider() = default;
