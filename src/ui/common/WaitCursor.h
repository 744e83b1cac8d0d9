#pragma once

// Shows the wait cursor for its lifetime, so that every path out of a long
// operation, errors included, restores the normal one.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};
