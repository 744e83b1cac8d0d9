#pragma once

#include "core/QuadrivioError.h"

// The one exception of the roster merge and of the patches: a folder that lacks a
// table, a table that cannot be read, a patch that is damaged or not one of ours.
// The message names the folder or the file, and the line where that matters.
class MergeError : public QuadrivioError
{
public:
    using QuadrivioError::QuadrivioError;
};
