#pragma once

#include <QString>

// Every setting of QUADRIVIO.INI, declared once: section, key, and the value that
// the program writes when the setting is found empty (where it writes one).
struct SettingKey
{
    const char *section;
    const char *key;
    const char *defaultValue; // nullptr: the program writes no default
};

namespace Settings {
inline constexpr SettingKey DirNuovo{"QUADRIVIO", "DirNuovo", nullptr};
inline constexpr SettingKey DirVecchio{"QUADRIVIO", "DirVecchio", nullptr};
inline constexpr SettingKey NumIdMax{"POSREC", "NumIdMax", "3061"};
inline constexpr SettingKey NumIdMaxRex{"POSREC", "NumIdMaxRex", "937"};
inline constexpr SettingKey SetRating{"QUADRIVIO", "SetRating",
                                      nullptr}; // default: SetRatingDefault()
inline constexpr SettingKey DirExp{"QUADRIVIO", "DirExp", nullptr};
inline constexpr SettingKey DirOffPlayBook{"QUADRIVIO", "DirOffPlayBook", nullptr};
// "it" or "en"; without it the system's language decides (core/settings/Language.h).
inline constexpr SettingKey Lingua{"QUADRIVIO", "Lingua", nullptr};

// The number of rating-import check boxes that SetRating holds a flag for.
inline constexpr int RatingImportBoxes = 55;
} // namespace Settings

// QUADRIVIO.INI in the program directory.
QString iniFilePath(const QString &programDir);

QString readSetting(const SettingKey &setting, const QString &iniFile);
bool writeSetting(const SettingKey &setting, const QString &value, const QString &iniFile);

// "1" for every rating-import box, joined by ",".
QString SetRatingDefault();

// What the main window reads at start. When NumIdMax is empty the defaults of both
// thresholds are written, and this run uses them too, so that the first start pairs
// players the same way as every later one.
struct StartupSettings
{
    QString dirNuovo;
    QString dirVecchio;
    QString numIdMax;
    QString numIdMaxRex;
};
StartupSettings readStartupSettings(const QString &iniFile);
