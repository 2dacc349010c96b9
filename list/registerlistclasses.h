#pragma once

/// \file
/// registerListClasses(): makes the list known to the form reader.

#include <zarvel/list/zarvel_list_export.h>

namespace Zarvel {

/// Registers the list control's classes with the component registry, so a form resource can
/// name `TGroupList`, and the name PGLItem that the handlers of its events take. Call it once
/// before a form that holds a list is read.
ZARVEL_LIST_EXPORT void registerListClasses();

} // namespace Zarvel
