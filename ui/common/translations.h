// The window's language: Russian when the user's locale asks for it (LANG,
// LC_ALL, LC_MESSAGES or LANGUAGE), else the texts as written in the code.
// The window's translation is built into the program; Qt's own (qtbase, for
// the file dialog and the standard buttons) comes from Qt's translations
// folder and is loaded only together with it, so a window is never half in
// one language. Data never passes through here: the table, the report, the
// files and the schedule's words and marks are the same in every locale. The
// core's error messages are English; ShownCoreMessage() gives them the
// window's language where the window shows them.
#pragma once

#include <QLocale>
#include <QString>
#include <string>
#include <vector>

class QTranslator;

namespace tovrask {

// Installs the translations for `locale` into the application and returns
// them (owned by the application); none when the window has no translation
// for the locale, which then speaks as written.
std::vector<QTranslator*> InstallTranslations(const QLocale& locale = QLocale());

// Why a run stopped (the core's Windows-1251 text), in the window's words; the
// limits it names stay as the table has them.
QString ShownStopReason(const std::string& reason);

// A core error's message (Windows-1251 bytes) in the window's words: the core
// and the command line keep their English texts, and the window translates
// each of the core's message forms here, at its edge, with the field's text,
// path or turn it names kept as it is. A message of no known form stays as it is.
QString ShownCoreMessage(const std::string& message);

}  // namespace tovrask
