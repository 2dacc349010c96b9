#pragma once

#include "error.h"

// Raised by the grouped list's bounded operations ("Index out of bounds") and by settings it
// cannot take ("Invalid Preview Column").
class ListError : public Error
{
public:
    using Error::Error;
};
