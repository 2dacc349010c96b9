#pragma once

/// \file
/// TGroupListColumn, one column of a TGroupList.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/appearance/tfont.h>
#include <zarvel/appearance/tsettings.h>

#include <QString>

#include <memory>

namespace Zarvel {

/// One column of a TGroupList. Its index in the list's Columns is its logical index: it picks
/// the node text the column shows and is what events report, wherever the column stands.
/// Column 0 is the group column; column c (from 1) shows a row's text c - 1.
///
/// Every setter returns early when nothing changes, else emits changed(), on which the list
/// repaints.
class ZARVEL_LIST_EXPORT TGroupListColumn : public Zarvel::TSettings
{
    Q_OBJECT
    /// The header's text; see caption().
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY changed)
    /// The width in pixels, 50 by default; see width().
    Q_PROPERTY(int width READ width WRITE setWidth NOTIFY changed)
    /// How the cells show their text, ctText by default; see columnType().
    Q_PROPERTY(TColumnType columnType READ columnType WRITE setColumnType NOTIFY changed)
    /// How a sort by this column compares texts, stTextNoCase by default; see sortType().
    Q_PROPERTY(TSortType sortType READ sortType WRITE setSortType NOTIFY changed)
    /// The font of the cells; see font().
    Q_PROPERTY(TFont *font READ font CONSTANT)
    /// The font of the header's caption; see headerFont().
    Q_PROPERTY(TFont *headerFont READ headerFont CONSTANT)

public:
    /// How the cells of a column show their text.
    enum TColumnType
    {
        ctText,     ///< The text, left-aligned and cut at the cell's edge.
        ctProgress, ///< An integer percent as a coloured bar with "N%" on it; other text as it is.
        /// A check box, ticked for a text that reads as the decimal integer 1 ("1", "01", " 1"); a
        /// left click on it makes a ticked text into "0", any other text into "1". See isTicked().
        ctCheckBox,
        ctURL ///< The text as a link, in the font styles of TGroupList::urlSettings().
    };
    Q_ENUM(TColumnType)
    /// How a sort by a column compares its texts. All sorts are stable.
    enum TSortType
    {
        stTextNoCase, ///< Code unit by code unit, with a-z taken as A-Z.
        stText,       ///< Code unit by code unit.
        /// A decimal integer (an optional sign and ASCII digits, spaces around it); a text that
        /// is no number counts as smaller than every number.
        stNumeric,
        /// A date in the system's short date format or as day.month.year ("01.10.2008"); a text
        /// that is no date counts as earlier than every date.
        stDate
    };
    Q_ENUM(TSortType)

    /// Whether a check-box cell with this text shows a ticked box: the text reads as the decimal
    /// integer 1, spaces around it allowed, as a progress text reads as its number. Drawing, a
    /// click, the keyboard and screen readers all go by this reading.
    static bool isTicked(QStringView text);

    /// A text column of width 50 with an empty caption.
    explicit TGroupListColumn(QObject *parent = nullptr);
    ~TGroupListColumn() override;

    /// The header's text.
    QString caption() const;
    /// Sets the header's text.
    void setCaption(const QString &caption);
    /// The width in pixels.
    int width() const;
    /// Sets the width in pixels; a negative width counts as 0.
    void setWidth(int width);
    /// How the cells show their text.
    TColumnType columnType() const;
    /// Sets how the cells show their text.
    void setColumnType(TColumnType type);
    /// How a sort by this column compares texts.
    TSortType sortType() const;
    /// Sets how a sort by this column compares texts; applies from the next sort.
    void setSortType(TSortType type);
    /// The font and colour of the cells; owned by the column, its changes are the column's.
    const TFont *font() const;
    /// The font and colour of the cells, for changing them.
    TFont *font();
    /// The font and colour of the header's caption; owned by the column.
    const TFont *headerFont() const;
    /// The font and colour of the header's caption, for changing them.
    TFont *headerFont();

private:
    struct Private;
    // Behind a pointer, so a setting added later changes no user's layout.
    std::unique_ptr<Private> d;
};

} // namespace Zarvel
