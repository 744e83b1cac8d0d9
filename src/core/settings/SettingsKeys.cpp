#include "core/settings/SettingsKeys.h"

#include "core/settings/IniFiles.h"

#include <QDir>
#include <QStringList>

QString iniFilePath(const QString &programDir)
{
    return QDir(programDir).filePath(QStringLiteral("QUADRIVIO.INI"));
}

QString readSetting(const SettingKey &setting, const QString &iniFile)
{
    return ReadIniValue(QLatin1String(setting.section), QLatin1String(setting.key), iniFile);
}

bool writeSetting(const SettingKey &setting, const QString &value, const QString &iniFile)
{
    return WriteIniValue(QLatin1String(setting.section), QLatin1String(setting.key), value,
                         iniFile);
}

QString SetRatingDefault()
{
    QStringList ones;
    for (int i = 0; i < Settings::RatingImportBoxes; ++i)
        ones << QStringLiteral("1");
    return ones.join(QLatin1Char(','));
}

StartupSettings readStartupSettings(const QString &iniFile)
{
    StartupSettings s;
    s.dirNuovo = readSetting(Settings::DirNuovo, iniFile);
    s.dirVecchio = readSetting(Settings::DirVecchio, iniFile);
    s.numIdMax = readSetting(Settings::NumIdMax, iniFile);
    s.numIdMaxRex = readSetting(Settings::NumIdMaxRex, iniFile);
    if (s.numIdMax.isEmpty()) {
        // NumIdMaxRex is written even when it holds a value: the pair goes together.
        s.numIdMax = QLatin1String(Settings::NumIdMax.defaultValue);
        s.numIdMaxRex = QLatin1String(Settings::NumIdMaxRex.defaultValue);
        writeSetting(Settings::NumIdMax, s.numIdMax, iniFile);
        writeSetting(Settings::NumIdMaxRex, s.numIdMaxRex, iniFile);
    }
    return s;
}
