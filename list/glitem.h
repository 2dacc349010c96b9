#pragma once

#include <QStringList>

class TListGroup;

// One node of a grouped list: a group (top level) or a row of a group. Nodes live in the
// list's own storage; a handle stays valid while its node exists.
struct TGLItem
{
    QStringList texts;
    TListGroup *group = nullptr; // the node's own group for a group node
    int index = 0;               // position among the group's rows, or of a group among the groups
    bool isGroup = false;
};

using PGLItem = TGLItem *;
