#pragma once

#include <zarvel/list/zarvel_list_export.h>

// Registers the list control's classes with the component registry, and the name PGLItem that
// the handlers of its events take.
ZARVEL_LIST_EXPORT void registerListClasses();
