#pragma once

#include <zarvel/list/zarvel_list_export.h>

#include <zarvel/core/error.h>

// Raised by the grouped list's bounded operations ("Index out of bounds") and by settings it
// cannot take ("Invalid Preview Column").
class ZARVEL_LIST_EXPORT ListError : public Error
{
public:
    using Error::Error;
};
