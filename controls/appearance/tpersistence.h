#pragma once

#include <zarvel/appearance/zarvel_appearance_export.h>

#include <zarvel/appearance/tsettings.h>

// Whether and where a control would keep its layout between runs. Only recorded: no control of
// this library saves or restores anything.
class ZARVEL_APPEARANCE_EXPORT TPersistence : public Zarvel::TSettings
{
    Q_OBJECT
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(TPersistenceLocation Location READ location WRITE setLocation NOTIFY changed)

public:
    enum TPersistenceLocation
    {
        plRegistry,
        plIniFile
    };
    Q_ENUM(TPersistenceLocation)

    explicit TPersistence(QObject *parent = nullptr) : Zarvel::TSettings(parent) {}

    bool enabled() const { return m_enabled; }
    void setEnabled(bool on) { change(m_enabled, on); }
    TPersistenceLocation location() const { return m_location; }
    void setLocation(TPersistenceLocation l) { change(m_location, l); }

private:
    bool m_enabled = false;
    TPersistenceLocation m_location = plRegistry;
};
