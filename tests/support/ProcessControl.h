#pragma once

#include <QProcess>

// Pausing and resuming a child process, for tests that need a writer stopped in the
// middle of a commit. Where the system cannot (Windows), both return false and such
// tests skip.
namespace processcontrol {

bool pause(const QProcess &child);
bool resume(const QProcess &child);

} // namespace processcontrol
