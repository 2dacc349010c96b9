#pragma once

/// \file
/// ComponentComplete: rules that span several properties, checked once the form reader is done.

#include <zarvel/core/zarvel_core_export.h>

#include <QObject>

namespace Zarvel {

/// A component or settings object with rules that span several of its properties. The form
/// reader sets properties in no particular order, so such rules cannot hold property by
/// property: the reader calls beginLoading() before it sets the first property and
/// componentComplete() once all are set. componentComplete() checks the rules and throws Error
/// when they are broken. Outside loading the object checks each change as it comes.
class ZARVEL_CORE_EXPORT ComponentComplete
{
public:
    virtual ~ComponentComplete() = default;
    /// The reader is about to set the properties: the rules wait until componentComplete().
    virtual void beginLoading() = 0;
    /// All properties are set: checks the rules, throws Error when one is broken, and from here
    /// on checks each change as it comes.
    virtual void componentComplete() = 0;
};

} // namespace Zarvel

/// The interface id ComponentComplete is declared to Qt with.
#define ZARVEL_COMPONENTCOMPLETE_IID "org.zarvel.ComponentComplete"
Q_DECLARE_INTERFACE(Zarvel::ComponentComplete, ZARVEL_COMPONENTCOMPLETE_IID)
