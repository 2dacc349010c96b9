#pragma once

#include <zarvel/core/zarvel_core_export.h>

#include <QString>

// The system's reason for a failed call (an errno value) in German, for messages that name it:
// the C library words it in the language of the user's locale, which need not be the window's.
ZARVEL_CORE_EXPORT QString systemErrorText(int error);
