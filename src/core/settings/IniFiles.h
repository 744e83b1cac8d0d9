#pragma once

#include <QString>

// Access to QUADRIVIO.INI in the profile (INI) format, written for every platform.
//
// Names match without regard to letter case; blanks around a value are not part of
// it; a missing file, section or key reads as empty; where a section or a key
// appears twice, the first one counts. Every call opens the file anew.

// The value, cut to its first 254 characters (bytes of the 8-bit text).
QString ReadIniValue(const QString &section, const QString &key, const QString &file);

// Replaces the key's value in place, adds a missing key at the end of its section
// and a missing section at the end of the file, or creates the file (CR LF line
// ends). Every other line keeps its bytes, and the file keeps its own line ends.
// A name or value holding a line break is refused, since it would add lines to the
// file; so is a section name holding ']' and a key holding '='. The new content
// replaces the old in one step, so a failed write leaves the old file. Returns
// false when nothing was written.
bool WriteIniValue(const QString &section, const QString &key, const QString &value,
                   const QString &file);
