#pragma once

#include <zarvel/core/zarvel_core_export.h>

#include <QObject>
#include <QString>

// A control whose colours the form styler sets once while the form is read.
class ZARVEL_CORE_EXPORT StyleAware
{
public:
    virtual ~StyleAware() = default;
    virtual void applyFormStyle(const QString &style) = 0;
};

#define StyleAware_iid "org.zarvel.StyleAware"
Q_DECLARE_INTERFACE(StyleAware, StyleAware_iid)
