#pragma once

#include <zarvel/list/listerror.h>

#include <QString>

#include <functional>

using Zarvel::ListError;

// The message of the ListError that use throws; empty when it throws none.
inline QString listErrorOf(const std::function<void()> &use)
{
    try {
        use();
    } catch (const ListError &e) {
        return e.message();
    }
    return QString();
}
