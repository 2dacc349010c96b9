#include "grouplistrowsource_p.h"

GroupListRowSource::~GroupListRowSource() = default;
