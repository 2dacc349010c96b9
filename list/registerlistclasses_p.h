#pragma once

#include <zarvel/list/zarvel_list_export.h>

// Registers the list control's classes with the component registry.
ZARVEL_LIST_EXPORT void registerListClasses();
