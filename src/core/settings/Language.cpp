#include "core/settings/Language.h"

#include "core/settings/SettingsKeys.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

// "it" or "en" for a name of either ("EN", "en-GB", "en_US"), else empty.
QString spokenLanguage(const QString &name)
{
    QString language = name.trimmed().toLower();
    language = language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
    for (const char *known : {Language::Italian, Language::English}) {
        if (language == QLatin1String(known))
            return language;
    }
    return {};
}

std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator> &toolkitInstalled()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// Puts the translation `file` (in `folder`) in place of the one `slot` holds; none for
// an empty name. False when it cannot be loaded: then the slot holds none.
bool install(std::unique_ptr<QTranslator> &slot, const QString &file, const QString &folder = {})
{
    if (slot) {
        QCoreApplication::removeTranslator(slot.get());
        slot.reset();
    }
    if (file.isEmpty())
        return true;
    auto next = std::make_unique<QTranslator>();
    if (!next->load(file, folder) || !QCoreApplication::installTranslator(next.get()))
        return false;
    slot = std::move(next);
    return true;
}

} // namespace

QString chooseLanguage(const QString &iniFile, const QLocale &systemLocale)
{
    const QString chosen = spokenLanguage(readSetting(Settings::Lingua, iniFile));
    if (!chosen.isEmpty())
        return chosen;
    for (const QString &name : systemLocale.uiLanguages()) {
        const QString spoken = spokenLanguage(name);
        if (!spoken.isEmpty())
            return spoken;
    }
    return QLatin1String(Language::Italian);
}

bool setLanguage(const QString &language)
{
    // Italian is the sources' own.
    return install(installed(),
                   language == QLatin1String(Language::Italian)
                       ? QString()
                       : QStringLiteral(":/translations/quadrivio_%1.qm").arg(language));
}

bool setToolkitLanguage(const QString &language)
{
    // English is the toolkit's own.
    return install(toolkitInstalled(),
                   language == QLatin1String(Language::English)
                       ? QString()
                       : QStringLiteral("qtbase_") + language,
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString startInLanguage(const QString &iniFile)
{
    const QString language = chooseLanguage(iniFile, QLocale::system());
    return setLanguage(language) ? language : QLatin1String(Language::Italian);
}
