#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include "tsettings.h"

// How a TGroupList sorts: whether a sort also reorders the groups themselves.
class ZARVEL_LIST_EXPORT TSortSettings : public TSettings
{
    Q_OBJECT
    Q_PROPERTY(bool SortGroups READ sortGroups WRITE setSortGroups NOTIFY changed)

public:
    using TSettings::TSettings;

    bool sortGroups() const { return m_sortGroups; }
    void setSortGroups(bool on) { change(m_sortGroups, on); }

private:
    bool m_sortGroups = false;
};
