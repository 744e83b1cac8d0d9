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

void remove(std::unique_ptr<QTranslator> &translator)
{
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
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
    std::unique_ptr<QTranslator> &translator = installed();
    remove(translator);
    if (language == QLatin1String(Language::Italian))
        return true;
    auto next = std::make_unique<QTranslator>();
    if (!next->load(QStringLiteral(":/translations/quadrivio_%1.qm").arg(language)) ||
        !QCoreApplication::installTranslator(next.get()))
        return false;
    translator = std::move(next);
    return true;
}

bool setToolkitLanguage(const QString &language)
{
    std::unique_ptr<QTranslator> &translator = toolkitInstalled();
    remove(translator);
    if (language == QLatin1String(Language::English))
        return true;
    auto next = std::make_unique<QTranslator>();
    if (!next->load(QStringLiteral("qtbase_") + language,
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(next.get()))
        return false;
    translator = std::move(next);
    return true;
}

QString startInLanguage(const QString &iniFile)
{
    const QString language = chooseLanguage(iniFile, QLocale::system());
    return setLanguage(language) ? language : QLatin1String(Language::Italian);
}
