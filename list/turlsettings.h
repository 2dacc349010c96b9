#pragma once

/// \file
/// TURLSettings, the `URLSettings` of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/appearance/tsettings.h>

#include <memory>

namespace Zarvel {

/// How a TGroupList draws the cells of link columns (TGroupListColumn::ctURL).
class ZARVEL_LIST_EXPORT TURLSettings : public Zarvel::TSettings
{
    Q_OBJECT
    /// The styles a link cell adds to its column's font; underlined by default. See fontStyle().
    Q_PROPERTY(TFont::TFontStyles fontStyle READ fontStyle WRITE setFontStyle NOTIFY changed)

public:
    /// Settings owned by \a parent, the list.
    explicit TURLSettings(QObject *parent = nullptr);
    ~TURLSettings() override;

    /// The styles a link cell adds to its column's font.
    TFont::TFontStyles fontStyle() const;
    /// Sets the styles of link cells; the list repaints.
    void setFontStyle(TFont::TFontStyles style);

private:
    struct Private;
    // Behind a pointer, so a setting added later changes no user's layout.
    std::unique_ptr<Private> d;
};

} // namespace Zarvel
