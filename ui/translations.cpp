/*
 * Installs the translators for a locale and puts the engine's stop reasons into the user's
 * language.
 */
#include "ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "engine/run.h"
#include "ui/cp1251_input.h"

namespace tovrask {

namespace {

QTranslator* Install(const QLocale& locale, const QString& name, const QString& folder) {
  // The application owns the translator, so callers must not delete it while it is installed.
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

}  // namespace

std::vector<QTranslator*> InstallTranslations(const QLocale& locale) {
  std::vector<QTranslator*> installed;
  QTranslator* own = Install(locale, QStringLiteral("tovrask"), QStringLiteral(":/i18n"));
  // Without the program's own translation Qt's is not tried either, so dialogs do not mix two
  // languages.
  if (!own) return installed;
  installed.push_back(own);
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (QTranslator* qt = Install(locale, QStringLiteral("qtbase"), qtFolder))
    installed.push_back(qt);
  return installed;
}

QString ShownStopReason(const std::string& reason) {
  static const char* const kReasons[][2] = {
      {kStopFullBuild, QT_TRANSLATE_NOOP("tovrask", "The End.  CAP=POP")},
      {kStopTurnLimit, QT_TRANSLATE_NOOP("tovrask", "OutOfRange. Turns>300")},
  };
  QString shown = FromCp1251(reason);
  // Only the known phrase is replaced and text around it stays; a reason without one is shown as
  // decoded.
  for (const auto& [core, source] : kReasons)
    shown.replace(QString::fromLatin1(core), QCoreApplication::translate("tovrask", source));
  return shown;
}

}  // namespace tovrask
