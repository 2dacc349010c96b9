#pragma once

#include <zarvel/widgets/zarvel_widgets_export.h>

// Registers every class of the component library with the component registry (the list
// registers its own).
ZARVEL_WIDGETS_EXPORT void registerControlClasses();
