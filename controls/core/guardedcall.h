#pragma once

/// \file
/// guardedCall(): how a control calls an event handler, so no exception crosses Qt's frames.

#include <zarvel/core/zarvel_core_export.h>

#include <exception>
#include <utility>

namespace Zarvel {

/// What guardedCall() hands a caught exception to.
namespace guarded {
/// Hands an exception that escaped a handler to the application object (or logs it when no
/// application object exists, as in tests of a single control).
ZARVEL_CORE_EXPORT void report(std::exception_ptr error) noexcept;
} // namespace guarded

/// Runs f and catches anything it throws. Qt does not support exceptions unwinding through its
/// event dispatch, so every call of a handler from a control goes through here. What it catches
/// goes to guarded::report(); the call returns normally.
template <class F> void guardedCall(F &&f) noexcept
{
    try {
        std::forward<F>(f)();
    } catch (...) {
        guarded::report(std::current_exception());
    }
}

} // namespace Zarvel
