/*
 * Keeps the preview line's state and emits changed() when a value really changes. Switching on, or
 * changing the column while on, checks the column at once; during loading that waits for
 * componentComplete().
 */
#include <zarvel/list/tpreviewsettings.h>

#include <zarvel/list/listerror.h>
#include <zarvel/list/tgrouplistcolumns.h>

#include <algorithm>

using namespace Qt::StringLiterals;

TPreviewSettings::TPreviewSettings(TGroupListColumns *columns, QObject *parent)
    : TSettings(parent), m_columns(columns), m_font(new TFont(this))
{
    m_font->setColor(Qt::blue);
    forward(m_font);
}

bool TPreviewSettings::columnValid(int column) const
{
    return column >= 0 && column < m_columns->count();
}

void TPreviewSettings::switchOffAndThrow()
{
    // From setActive() the line is still off, so nothing is emitted before the throw.
    if (m_active) {
        m_active = false;
        emit changed();
    }
    throw ListError(u"Invalid Preview Column"_s);
}

void TPreviewSettings::setActive(bool active)
{
    if (m_active == active)
        return;
    if (active && !m_loading && !columnValid(m_column))
        switchOffAndThrow();
    m_active = active;
    emit changed();
}

void TPreviewSettings::setColumn(int column)
{
    if (m_column == column)
        return;
    // Stored before the check, so a rejected column stays set after the throw.
    m_column = column;
    if (m_active && !m_loading && !columnValid(column))
        switchOffAndThrow();
    emit changed();
}

void TPreviewSettings::componentComplete()
{
    m_loading = false;
    if (m_active && !columnValid(m_column))
        switchOffAndThrow();
}

void TPreviewSettings::setHeight(int height)
{
    // Clamped before comparing: 2000000 at height 1000000 emits nothing.
    height = std::clamp(height, MinHeight, MaxHeight);
    if (m_height == height)
        return;
    m_height = height;
    emit changed();
}
