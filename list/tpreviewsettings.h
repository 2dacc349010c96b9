#pragma once

/// \file
/// TPreviewSettings, the `PreviewSettings` of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/appearance/tsettings.h>
#include <zarvel/core/componentcomplete.h>

#include <memory>

namespace Zarvel {

class TGroupListColumns;

/// The preview line of a TGroupList: one text of every row drawn in a band under its cells.
/// Column is the logical column whose text it shows; that column leaves the header meanwhile.
class ZARVEL_LIST_EXPORT TPreviewSettings : public Zarvel::TSettings, public Zarvel::ComponentComplete
{
    Q_OBJECT
    Q_INTERFACES(Zarvel::ComponentComplete)
    /// Whether the preview line is shown; off by default. See active().
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)
    /// The logical column whose text the line shows; -1 (none) by default. See column().
    Q_PROPERTY(int column READ column WRITE setColumn NOTIFY changed)
    /// The line's font, blue by default; see font().
    Q_PROPERTY(TFont *font READ font CONSTANT)
    /// The band's height in pixels, 40 by default; see height().
    Q_PROPERTY(int height READ height WRITE setHeight NOTIFY changed)

public:
    /// The least height of the preview band, in pixels; setHeight() keeps to it.
    static constexpr int MinHeight = 0;
    /// The greatest height of the preview band, in pixels (see TGroupList::MaxRowHeight).
    static constexpr int MaxHeight = 1'000'000;

    /// The preview settings of the list whose columns are \a columns (checked against Column).
    TPreviewSettings(TGroupListColumns *columns, QObject *parent = nullptr);
    ~TPreviewSettings() override;

    /// Whether the preview line is shown.
    bool active() const;
    /// Switching on with a Column outside the list's columns leaves the line off, with a
    /// warning. While loading, the check waits for componentComplete().
    void setActive(bool active);
    /// The checked form of setActive(): the line stays off and ListError("Invalid Preview
    /// Column") is thrown.
    void checkedSetActive(bool active);
    /// The logical column whose text the line shows.
    int column() const;
    /// While active, a column outside the list's columns switches the line off, with a warning;
    /// the column is kept, for a line switched on once the columns are there.
    void setColumn(int column);
    /// The checked form of setColumn(): the line goes off and ListError("Invalid Preview
    /// Column") is thrown.
    void checkedSetColumn(int column);
    /// The line's font and colour; owned by the settings.
    const TFont *font() const;
    /// The line's font and colour, for changing them.
    TFont *font();
    /// The band's height in pixels.
    int height() const;
    /// Sets the band's height, kept within MinHeight..MaxHeight.
    void setHeight(int height);

    /// The form reader is about to set the properties: Active and Column wait for each other.
    void beginLoading() override;
    /// All properties are set: an active line with a Column outside the list's columns is
    /// switched off and ListError("Invalid Preview Column") thrown.
    void componentComplete() override;

private:
    bool columnValid(int column) const;
    // Leaves the line off; false when it had to, with a warning or, checked, ListError.
    bool switchOffUnlessValid(bool checked);
    void applyActive(bool active, bool checked);
    void applyColumn(int column, bool checked);

    struct Private;
    // Behind a pointer, so a setting added later changes no user's layout.
    std::unique_ptr<Private> d;
};

} // namespace Zarvel
