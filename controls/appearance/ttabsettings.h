/*
 * Stores two integer margins for a tab strip, and lets whoever lays it out listen to changed() for
 * a new value.
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

// Room the pager leaves before its first tab and after its last.
class ZARVEL_APPEARANCE_EXPORT TTabSettings : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(int StartMargin READ startMargin WRITE setStartMargin NOTIFY changed)
    Q_PROPERTY(int EndMargin READ endMargin WRITE setEndMargin NOTIFY changed)

public:
    explicit TTabSettings(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    int startMargin() const { return m_startMargin; }
    void setStartMargin(int m) { change(m_startMargin, m); }
    int endMargin() const { return m_endMargin; }
    void setEndMargin(int m) { change(m_endMargin, m); }

private:
    // Setting 2 on a fresh object emits nothing, since change() compares first; setting 5 stores
    // it and emits once.
    int m_startMargin = 2;
    int m_endMargin = 0;
};
