/*
 * Keeps whether a list's preview line is shown, which column feeds it, and its font and height.
 * Active and Column depend on each other, so the plain and checked setters of both go through
 * shared apply methods and one validity check. Between beginLoading() and componentComplete() that
 * check is held back, so the two may arrive in either order.
 */
#include <zarvel/list/tpreviewsettings.h>

#include "listlogging_p.h"
#include <zarvel/list/listerror.h>
#include <zarvel/list/tgrouplistcolumns.h>

#include <algorithm>

namespace Zarvel {

using namespace Qt::StringLiterals;

struct TPreviewSettings::Private
{
    TGroupListColumns *columns = nullptr;
    bool loading = false;
    bool active = false;
    int column = -1;
    TFont *font = nullptr;
    int height = 40;
};

TPreviewSettings::TPreviewSettings(TGroupListColumns *columns, QObject *parent)
    : Zarvel::TSettings(parent), d(std::make_unique<Private>())
{
    d->columns = columns;
    d->font = new TFont(this);
    d->font->setColor(Qt::blue);
    forward(d->font);
}

TPreviewSettings::~TPreviewSettings() = default;

bool TPreviewSettings::active() const
{
    return d->active;
}

int TPreviewSettings::column() const
{
    return d->column;
}

const TFont *TPreviewSettings::font() const
{
    return d->font;
}

TFont *TPreviewSettings::font()
{
    return d->font;
}

int TPreviewSettings::height() const
{
    return d->height;
}

void TPreviewSettings::beginLoading()
{
    d->loading = true;
}

bool TPreviewSettings::columnValid(int column) const
{
    return column >= 0 && column < d->columns->count();
}

// Active is cleared and changed() sent before the throw, so a caller catching ListError finds the
// line already off.
bool TPreviewSettings::switchOffUnlessValid(bool checked)
{
    if (columnValid(d->column))
        return true;
    if (d->active) {
        d->active = false;
        Q_EMIT changed();
    }
    if (checked)
        throw ListError(u"Invalid Preview Column"_s);
    qCWarning(lcZarvelList,
              "PreviewSettings: column %d is not a column of the list; the preview line stays off",
              d->column);
    return false;
}

void TPreviewSettings::applyActive(bool active, bool checked)
{
    if (d->active == active)
        return;
    // Only switching on is checked; a refusal returns with active still false and sends no
    // changed().
    if (active && !d->loading && !switchOffUnlessValid(checked))
        return;
    d->active = active;
    Q_EMIT changed();
}

void TPreviewSettings::setActive(bool active)
{
    applyActive(active, false);
}

void TPreviewSettings::checkedSetActive(bool active)
{
    applyActive(active, true);
}

void TPreviewSettings::applyColumn(int column, bool checked)
{
    if (d->column == column)
        return;
    // Stored first because the check reads it from d. With 3 columns and an active line, column 9
    // stays stored, the line goes off, and the check's single changed() covers both.
    d->column = column;
    if (d->active && !d->loading && !switchOffUnlessValid(checked))
        return;
    Q_EMIT changed();
}

void TPreviewSettings::setColumn(int column)
{
    applyColumn(column, false);
}

void TPreviewSettings::checkedSetColumn(int column)
{
    applyColumn(column, true);
}

// The form reader's check: a resource with a bad column is a load error.
void TPreviewSettings::componentComplete()
{
    // Cleared before the check, which may throw; otherwise later setters would go on skipping it.
    d->loading = false;
    if (d->active)
        switchOffUnlessValid(true);
}

void TPreviewSettings::setHeight(int height)
{
    // Clamped before the comparison: 2000000 becomes 1000000, and setting it again sends no
    // signal.
    height = std::clamp(height, MinHeight, MaxHeight);
    if (d->height == height)
        return;
    d->height = height;
    Q_EMIT changed();
}

} // namespace Zarvel
