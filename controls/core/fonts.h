#pragma once

#include <zarvel/core/zarvel_core_export.h>

// Makes the faces the window is designed for available: Tahoma from the fonts that ship
// metric-compatible copies of it, else a close free face; Segoe UI likewise.
ZARVEL_CORE_EXPORT void registerFonts();
