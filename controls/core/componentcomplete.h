#pragma once

#include <zarvel/core/zarvel_core_export.h>

#include <QObject>

// A component or settings object with rules that span several of its properties. The form
// reader sets properties in no particular order, so such rules cannot hold property by
// property: the reader calls beginLoading() before it sets the first property and
// componentComplete() once all are set. componentComplete() checks the rules and throws Error
// when they are broken. Outside loading the object checks each change as it comes.
class ZARVEL_CORE_EXPORT ComponentComplete
{
public:
    virtual ~ComponentComplete() = default;
    virtual void beginLoading() = 0;
    virtual void componentComplete() = 0;
};

#define ComponentComplete_iid "org.zarvel.ComponentComplete"
Q_DECLARE_INTERFACE(ComponentComplete, ComponentComplete_iid)
