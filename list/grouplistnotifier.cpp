/*
 * Keeps the process-wide maker in one static pointer, null until set; each later set replaces it.
 */
#include "grouplistnotifier_p.h"

namespace Zarvel {

GroupListNotifier::Maker GroupListNotifier::s_maker = nullptr;

GroupListNotifier::~GroupListNotifier() = default;

void GroupListNotifier::setMaker(Maker maker)
{
    s_maker = maker;
}

GroupListNotifier::Maker GroupListNotifier::maker()
{
    return s_maker;
}

} // namespace Zarvel
