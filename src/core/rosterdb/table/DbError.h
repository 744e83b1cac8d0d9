#pragma once

#include "core/QuadrivioError.h"

// The one exception of the table engine. The message names the file, and the row,
// column or statement position where that matters, and the cause.
class DbError : public QuadrivioError
{
public:
    using QuadrivioError::QuadrivioError;
};
