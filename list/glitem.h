#pragma once

/// \file
/// PGLItem, the handle of one node of a TGroupList.

#include <QMetaType>

namespace Zarvel {

/// One node of a TGroupList: a group (top level) or a row of a group. The node lives in the
/// list's storage; its type is opaque: ask the list about it (TGroupList::nodeTexts(),
/// TGroupList::isGroup(), TGroupList::groupOfNode()). A user never makes one:
/// TGroupList::addGroup() and TGroupList::addRow() do, and TGroupList::clear() ends them all.
class TGLItem;
/// The handle of a node (a group or a row); nullptr means none. Valid while its node exists.
using PGLItem = TGLItem *;

} // namespace Zarvel

Q_DECLARE_OPAQUE_POINTER(Zarvel::TGLItem *)
