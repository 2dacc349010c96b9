#include <zarvel/list/tpreviewsettings.h>

#include "listlogging_p.h"
#include <zarvel/list/listerror.h>
#include <zarvel/list/tgrouplistcolumns.h>

#include <algorithm>

using namespace Qt::StringLiterals;

TPreviewSettings::TPreviewSettings(TGroupListColumns *columns, QObject *parent)
    : Zarvel::TSettings(parent), m_columns(columns), m_font(new TFont(this))
{
    m_font->setColor(Qt::blue);
    forward(m_font);
}

bool TPreviewSettings::columnValid(int column) const
{
    return column >= 0 && column < m_columns->count();
}

bool TPreviewSettings::switchOffUnlessValid(bool checked)
{
    if (columnValid(m_column))
        return true;
    if (m_active) {
        m_active = false;
        Q_EMIT changed();
    }
    if (checked)
        throw ListError(u"Invalid Preview Column"_s);
    qCWarning(lcZarvelList,
              "PreviewSettings: column %d is not a column of the list; the preview line stays off", m_column);
    return false;
}

void TPreviewSettings::applyActive(bool active, bool checked)
{
    if (m_active == active)
        return;
    if (active && !m_loading && !switchOffUnlessValid(checked))
        return;
    m_active = active;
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
    if (m_column == column)
        return;
    m_column = column;
    if (m_active && !m_loading && !switchOffUnlessValid(checked))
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
    m_loading = false;
    if (m_active)
        switchOffUnlessValid(true);
}

void TPreviewSettings::setHeight(int height)
{
    height = std::clamp(height, MinHeight, MaxHeight);
    if (m_height == height)
        return;
    m_height = height;
    Q_EMIT changed();
}
