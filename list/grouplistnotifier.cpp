/*
 * Holds the process-wide maker, null until setMaker() stores one, for maker() to return.
 */
#include "grouplistnotifier_p.h"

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
