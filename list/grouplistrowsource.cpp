/*
 * Holds the only out-of-line code of the row text interface.
 */
#include "grouplistrowsource_p.h"

namespace Zarvel {

// Defined here, it can anchor the vtable in one object file.
GroupListRowSource::~GroupListRowSource() = default;

} // namespace Zarvel
