#pragma once

/// \file
/// StyleAware: the interface of a control the form styler colours.

#include <zarvel/core/zarvel_core_export.h>

#include <QObject>
#include <QString>

namespace Zarvel {

/// A control whose colours the form styler sets once while the form is read.
class ZARVEL_CORE_EXPORT StyleAware
{
public:
    virtual ~StyleAware() = default;
    /// Takes the colours of the form style \a style: the name of the form styler's style, such as
    /// `tsOlive`.
    virtual void applyFormStyle(const QString &style) = 0;
};

} // namespace Zarvel

/// The interface id StyleAware is declared to Qt with.
#define ZARVEL_STYLEAWARE_IID "org.zarvel.StyleAware"
Q_DECLARE_INTERFACE(Zarvel::StyleAware, ZARVEL_STYLEAWARE_IID)
