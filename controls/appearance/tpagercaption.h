/*
 * Holds one caption string as a Qt property; the setter passes new text to change(), and changed()
 * is the property's notifier.
 */
#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QString>

// The text of the pager's caption strip.
class ZARVEL_APPEARANCE_EXPORT TPagerCaption : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption NOTIFY changed)

public:
    explicit TPagerCaption(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    QString caption() const { return m_caption; }
    void setCaption(const QString &text) { change(m_caption, text); }

private:
    // Starts as a null string, for which isEmpty() is true.
    QString m_caption;
};
