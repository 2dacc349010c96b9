#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/appearance/tsettings.h>

// How a TGroupList draws the cells of link columns.
class ZARVEL_LIST_EXPORT TURLSettings : public TSettings
{
    Q_OBJECT
    Q_PROPERTY(TFont::TFontStyles FontStyle READ fontStyle WRITE setFontStyle NOTIFY changed)

public:
    using TSettings::TSettings;

    TFont::TFontStyles fontStyle() const { return m_fontStyle; }
    void setFontStyle(TFont::TFontStyles style) { change(m_fontStyle, style); }

private:
    TFont::TFontStyles m_fontStyle = TFont::fsUnderline;
};
