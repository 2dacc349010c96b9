#pragma once

/// \file
/// TURLSettings, the `URLSettings` of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/appearance/tsettings.h>

/// How a TGroupList draws the cells of link columns (TGroupListColumn::ctURL).
class ZARVEL_LIST_EXPORT TURLSettings : public Zarvel::TSettings
{
    Q_OBJECT
    /// The styles a link cell adds to its column's font; underlined by default. See fontStyle().
    Q_PROPERTY(TFont::TFontStyles fontStyle READ fontStyle WRITE setFontStyle NOTIFY changed)

public:
    /// Settings owned by \a parent, the list.
    using Zarvel::TSettings::TSettings;

    /// The styles a link cell adds to its column's font.
    TFont::TFontStyles fontStyle() const { return m_fontStyle; }
    /// Sets the styles of link cells; the list repaints.
    void setFontStyle(TFont::TFontStyles style) { change(m_fontStyle, style); }

private:
    TFont::TFontStyles m_fontStyle = TFont::fsUnderline;
};
