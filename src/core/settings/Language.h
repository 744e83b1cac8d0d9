#pragma once

#include <QLocale>
#include <QString>

// The languages the program speaks: Italian, its own (the texts of the sources), and
// those with a translation embedded in the program (":/translations/quadrivio_XX.qm").
namespace Language {
inline constexpr char Italian[] = "it";
inline constexpr char English[] = "en";
} // namespace Language

// The language to start in: the INI's Lingua when it names a language the program
// speaks, else the first of the system's languages (systemLocale.uiLanguages()) that
// it speaks, else Italian. Only reads the INI.
QString chooseLanguage(const QString &iniFile, const QLocale &systemLocale);

// Makes `language` the application's: installs its translation, or none for Italian,
// in place of the one installed before. Needs the application object. False when the
// translation cannot be loaded: the texts stay Italian.
bool setLanguage(const QString &language);

// Makes `language` the one of the toolkit's own texts too (a text box's context menu:
// "Taglia", "Copia", "Incolla"), from the system's translations of Qt where it has one
// ("qtbase_it.qm"), in place of the one installed before; English, the toolkit's own,
// needs none. False when the system has none: those texts stay in English. Only the
// editor calls it: a tool that prints no toolkit text does not load it.
bool setToolkitLanguage(const QString &language);

// The language chosen for this program's settings and the system's, set: what every
// program does at start, before it shows or prints a text. Returns the language set.
QString startInLanguage(const QString &iniFile);
