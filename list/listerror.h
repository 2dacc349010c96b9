#pragma once

/// \file
/// ListError, the exception the grouped list throws.

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/core/error.h>

namespace Zarvel {

/// Raised by the grouped list's bounded operations ("Index out of bounds") and by settings it
/// cannot take ("Invalid Preview Column"). A null or foreign node or group passed where one is
/// needed gives "Invalid node" or "Invalid group"; debug builds also name a node or group used
/// after TGroupList::clear(). Error::message() holds the text.
class ZARVEL_LIST_EXPORT ListError : public Zarvel::Error
{
public:
    /// An error that reports \a message, as Error does.
    using Zarvel::Error::Error;
};

} // namespace Zarvel
