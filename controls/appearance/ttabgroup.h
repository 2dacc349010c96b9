#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

#include <QString>

// A named run of tabs of the pager. Kept with its caption; the pager draws no group bands.
class ZARVEL_APPEARANCE_EXPORT TTabGroup : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption NOTIFY changed)

public:
    explicit TTabGroup(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    QString caption() const { return m_caption; }
    void setCaption(const QString &text) { change(m_caption, text); }

private:
    QString m_caption;
};
