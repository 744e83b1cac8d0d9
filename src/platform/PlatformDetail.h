#pragma once

#include "platform/Platform.h"

#include <string>

// What the platform layer's own files share, and nothing above it includes.
namespace platform::detail {

// The calling thread's last error (errno, or GetLastError() on Windows).
Error lastError();

#ifdef _WIN32
// A UTF-8 path as the wide-character calls of Windows take it.
std::wstring widePath(const std::string &utf8);
#endif

} // namespace platform::detail
