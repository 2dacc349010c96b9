#pragma once

#include <QMetaType>

// The handle of one node of a TGroupList: a group (top level) or a row of a group. The node lives
// in the list's storage and the handle stays valid while the node exists. It is opaque: ask the
// list about it (nodeTexts, isGroup, groupOfNode).
class TGLItem;
using PGLItem = TGLItem *;

Q_DECLARE_OPAQUE_POINTER(TGLItem *)
