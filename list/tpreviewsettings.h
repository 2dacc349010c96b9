#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/appearance/tsettings.h>
#include <zarvel/core/componentcomplete.h>

class TGroupListColumns;

// The preview line of a TGroupList: one text of every row drawn in a band under its cells.
// Column is the logical column whose text it shows; that column leaves the header meanwhile.
class ZARVEL_LIST_EXPORT TPreviewSettings : public TSettings, public ComponentComplete
{
    Q_OBJECT
    Q_INTERFACES(ComponentComplete)
    Q_PROPERTY(bool Active READ active WRITE setActive NOTIFY changed)
    Q_PROPERTY(int Column READ column WRITE setColumn NOTIFY changed)
    Q_PROPERTY(TFont *Font READ font CONSTANT)
    Q_PROPERTY(int Height READ height WRITE setHeight NOTIFY changed)

public:
    // Bounds of Height, applied where it is set (see TGroupList::MaxRowHeight).
    static constexpr int MinHeight = 0;
    static constexpr int MaxHeight = 1'000'000;

    TPreviewSettings(TGroupListColumns *columns, QObject *parent = nullptr);

    bool active() const { return m_active; }
    // Switching on with a Column outside the list's columns leaves the line off and throws
    // ListError("Invalid Preview Column"). While loading, the check waits for componentComplete().
    void setActive(bool active);
    int column() const { return m_column; }
    // While active, a column outside the list's columns switches the line off and throws.
    void setColumn(int column);
    const TFont *font() const { return m_font; }
    TFont *font() { return m_font; }
    int height() const { return m_height; }
    // Kept within MinHeight..MaxHeight.
    void setHeight(int height);

    void beginLoading() override { m_loading = true; }
    void componentComplete() override;

private:
    bool columnValid(int column) const;
    [[noreturn]] void switchOffAndThrow();

    TGroupListColumns *m_columns;
    bool m_loading = false;
    bool m_active = false;
    int m_column = -1;
    TFont *m_font;
    int m_height = 40;
};
