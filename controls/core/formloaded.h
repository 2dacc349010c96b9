#pragma once

#include <zarvel/core/zarvel_core_export.h>

#include <QObject>

namespace Zarvel {

// A component that acts once the whole form resource is read: every component created, every
// property set and every reference to another component resolved.
class ZARVEL_CORE_EXPORT FormLoaded
{
public:
    virtual ~FormLoaded() = default;
    virtual void loaded() = 0;
};

} // namespace Zarvel

#define ZARVEL_FORMLOADED_IID "org.zarvel.FormLoaded"
Q_DECLARE_INTERFACE(Zarvel::FormLoaded, ZARVEL_FORMLOADED_IID)
