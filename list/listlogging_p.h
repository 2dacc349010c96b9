#pragma once

#include <QLoggingCategory>

namespace Zarvel {

// What the list library logs, under "zarvel.list": QT_LOGGING_RULES switches it, e.g.
// "zarvel.list.warning=false".
Q_DECLARE_LOGGING_CATEGORY(lcZarvelList)

// Where in the caller's code the public function using it was called from.
#define ZARVEL_LIST_CALL_SITE __builtin_return_address(0)

// Whether a warning about a call from site is the first from there: each place in a program that
// hands the list a bad index or node is named once, not on every run of a slot or a loop.
bool firstWarningFrom(const void *site);

} // namespace Zarvel
