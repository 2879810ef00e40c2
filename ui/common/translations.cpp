/*
 * Installs the translators for a locale and puts the core's English messages into the shown
 * language. The core hands over finished texts, so a message is matched against a list of English
 * forms, what it names is captured, and the translated form is filled with that. A message that
 * starts with a line, or a line and a column, is split first, and its rest goes through the same
 * method again. A text that fits no form is shown as it came.
 */
#include "ui/common/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QTranslator>

#include "engine/run.h"
#include "ui/common/cp1251_input.h"

namespace tovrask {

namespace {

// The application object is the parent and so the owner of an installed translator. Gives null,
// with nothing installed, when no file for the locale loads.
QTranslator* Install(const QLocale& locale, const QString& name, const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  if (!translator->load(locale, name, QStringLiteral("_"), folder)) {
    delete translator;
    return nullptr;
  }
  QCoreApplication::installTranslator(translator);
  return translator;
}

// The forms of the core's error messages (text/errors.h and the planner's
// checks), with each text they name as %1, %2, ...
const char* const kCoreMessageForms[] = {
    QT_TRANSLATE_NOOP("tovrask", "'%1' is not a valid floating point value"),
    QT_TRANSLATE_NOOP("tovrask", "Floating point overflow"),
    QT_TRANSLATE_NOOP("tovrask", "Unable to write to %1"),
    QT_TRANSLATE_NOOP("tovrask", "Cannot create file %1"),
    QT_TRANSLATE_NOOP("tovrask", "Cannot open file %1"),
    QT_TRANSLATE_NOOP("tovrask", "Cannot open folder %1"),
    QT_TRANSLATE_NOOP("tovrask", "No saved variant in %1"),
    QT_TRANSLATE_NOOP("tovrask", "'%1' is not a value of cargo"),
    QT_TRANSLATE_NOOP("tovrask", "The turn %1 lies before the start turn %2"),
    QT_TRANSLATE_NOOP("tovrask", "The turn %1 lies before the arrival turn %2"),
    QT_TRANSLATE_NOOP("tovrask",
                      "The arrival turn %1 is not a computed turn of the run (%2 to %3)"),
    QT_TRANSLATE_NOOP("tovrask",
                      "The arrival turn %1 is not a computed turn of the run: it computes none "
                      "after its start turn %2"),
    QT_TRANSLATE_NOOP("tovrask", "The common turn %1 lies before the game's start turn %2"),
    QT_TRANSLATE_NOOP("tovrask", "The arrival turn %1 is not one of the game's turns %2 to %3"),
    QT_TRANSLATE_NOOP("tovrask",
                      "The arrival turn %1 is not one of the game's turns: the game ends in its "
                      "start turn %2"),
    QT_TRANSLATE_NOOP("tovrask", "The step must be greater than 0"),
    QT_TRANSLATE_NOOP("tovrask", "The value %1 is not a multiple of the step %2"),
    QT_TRANSLATE_NOOP("tovrask", "The value holds more than %1 steps"),
    QT_TRANSLATE_NOOP("tovrask", "The chosen variant %1 of %2 holds no saved variant; %3 is used"),
    // The planets table of an import (after "line N: " or "line N, column C: ").
    QT_TRANSLATE_NOOP("tovrask", "'%1' is not a number"),
    QT_TRANSLATE_NOOP("tovrask", "no value"),
    QT_TRANSLATE_NOOP("tovrask", "'%1' is too large for a number"),
    QT_TRANSLATE_NOOP("tovrask", "'%1' is not a planet number (0 or more)"),
    QT_TRANSLATE_NOOP("tovrask", "'%1' is not a turn number"),
    QT_TRANSLATE_NOOP("tovrask", "'%1' is not 0, 1, yes or no"),
    QT_TRANSLATE_NOOP("tovrask", "'%1' is not a variant number (0 or more)"),
    QT_TRANSLATE_NOOP("tovrask", "the row gives no planet number and no name"),
    QT_TRANSLATE_NOOP("tovrask", "'%1' holds a control character"),
    QT_TRANSLATE_NOOP("tovrask", "'%1' holds a character that Windows-1251 cannot hold"),
    QT_TRANSLATE_NOOP("tovrask", "a quoted field is not closed"),
    QT_TRANSLATE_NOOP("tovrask", "a field goes on after its closing quote"),
    QT_TRANSLATE_NOOP("tovrask", "the table has no header line"),
    QT_TRANSLATE_NOOP("tovrask", "the table has no column planet or name"),
    QT_TRANSLATE_NOOP("tovrask", "the table has no column turn, and no turn is given for it"),
    QT_TRANSLATE_NOOP("tovrask", "the table has no column %1"),
    QT_TRANSLATE_NOOP("tovrask", "the column stands twice"),
    QT_TRANSLATE_NOOP("tovrask", "the table holds no planet below its header"),
    QT_TRANSLATE_NOOP("tovrask", "the row has %1 fields, the header %2"),
    QT_TRANSLATE_NOOP("tovrask", "the planet %1 stands in the table twice (lines %2 and %3)"),
    QT_TRANSLATE_NOOP("tovrask", "the variant folder %1 exists already"),
    QT_TRANSLATE_NOOP("tovrask", "The variant folder %1 exists already"),
    QT_TRANSLATE_NOOP("tovrask", "the chosen variant %1 cannot be read: %2"),
    QT_TRANSLATE_NOOP("tovrask",
                      "the planet folder %1 holds no free variant number above its highest"),
    QT_TRANSLATE_NOOP("tovrask",
                      "Auto-save never writes into %1: a game folder is named ! and the "
                      "game's name, without \\ : / . ? *"),
};

// A fault of a planets table names its line, and its column where it has one;
// what follows is a message of its own form.
const char* const kLineForm = QT_TRANSLATE_NOOP("tovrask", "line %1: %2");
// The column is a name and not a number: ShownCoreMessage takes lower-case letters there.
const char* const kLineColumnForm = QT_TRANSLATE_NOOP("tovrask", "line %1, column %2: %3");

// A form as a pattern that matches its messages and captures what they name.
QRegularExpression FormPattern(const QString& form) {
  // Cuts the form at its placeholders and puts a capture group in each gap: "Cannot open file %1"
  // becomes "Cannot open file (.*)". Groups are numbered by position, so an English form must name
  // %1, %2 and %3 in ascending order. A translation may reorder them.
  static const QRegularExpression argument("%[1-9]");
  QStringList pieces = form.split(argument);
  // Some forms hold brackets, dots, "?" or "*", which would otherwise act as pattern signs.
  for (QString& piece : pieces) piece = QRegularExpression::escape(piece);
  // Anchored at both ends, a form fits only a whole message, never a part of a longer one. The
  // option lets a captured text hold line breaks.
  return QRegularExpression(QRegularExpression::anchoredPattern(pieces.join("(.*)")),
                            QRegularExpression::DotMatchesEverythingOption);
}

// The translated form with what the message named, all put in at once, so
// that a "%2" inside a path stays as it is.
QString WithNamed(const QString& form, const QRegularExpressionMatch& match) {
  // The index of the last group equals the number of placeholders, 0 for a form without them. The
  // default case serves three, the most that a form in the list has; a form with four would need a
  // case of its own.
  switch (match.lastCapturedIndex()) {
    case 0:
      return form;
    case 1:
      return form.arg(match.captured(1));
    case 2:
      return form.arg(match.captured(1), match.captured(2));
    default:
      return form.arg(match.captured(1), match.captured(2), match.captured(3));
  }
}

}  // namespace

std::vector<QTranslator*> InstallTranslations(const QLocale& locale) {
  std::vector<QTranslator*> installed;
  QTranslator* own = Install(locale, QStringLiteral("tovrask"), QStringLiteral(":/i18n"));
  // Qt's own texts are translated only together with the application's, so a locale that lacks the
  // latter does not get a window in two languages. The result is then empty.
  if (!own) return installed;
  installed.push_back(own);
  const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (QTranslator* qt = Install(locale, QStringLiteral("qtbase"), qtFolder))
    installed.push_back(qt);
  return installed;
}

// Replaces the known reasons inside the text and does not compare it whole, so anything around
// them stays, and an unknown reason comes back unchanged.
QString ShownStopReason(const std::string& reason) {
  // Each pair holds the text to look for and the source text whose translation replaces it.
  static const char* const kReasons[][2] = {
      {kStopFullBuild, QT_TRANSLATE_NOOP("tovrask", "The End.  CAP=POP")},
      {kStopTurnLimit, QT_TRANSLATE_NOOP("tovrask", "OutOfRange. Turns>300")},
      {kStopLastTurn, QT_TRANSLATE_NOOP("tovrask", "OutOfRange. Turn>2147483647")},
  };
  QString shown = FromCp1251(reason);
  for (const auto& [core, source] : kReasons)
    shown.replace(QString::fromLatin1(core), QCoreApplication::translate("tovrask", source));
  return shown;
}

QString ShownCoreMessage(const std::string& message) {
  static const QRegularExpression lineColumn("^line ([0-9]+), column ([a-z]+): (.*)$",
                                             QRegularExpression::DotMatchesEverythingOption);
  // A colon must follow the number directly, so a message that also names a column does not fit
  // this pattern.
  static const QRegularExpression line("^line ([0-9]+): (.*)$",
                                       QRegularExpression::DotMatchesEverythingOption);
  const QString text = FromCp1251(message);
  if (const QRegularExpressionMatch match = lineColumn.match(text); match.hasMatch()) {
    return QCoreApplication::translate("tovrask", kLineColumnForm)
        .arg(match.captured(1), match.captured(2),
             ShownCoreMessage(ToCp1251Lossy(match.captured(3))));
  }
  if (const QRegularExpressionMatch match = line.match(text); match.hasMatch()) {
    return QCoreApplication::translate("tovrask", kLineForm)
        .arg(match.captured(1), ShownCoreMessage(ToCp1251Lossy(match.captured(2))));
  }
  // The first form that fits decides. The English form serves as both the pattern and the key of
  // the translation, so a message reworded in the core needs the same change in the list, or it is
  // shown in English.
  for (const char* form : kCoreMessageForms) {
    const QRegularExpressionMatch match = FormPattern(QString::fromLatin1(form)).match(text);
    if (!match.hasMatch()) continue;
    // Where no translation is installed, translate() returns the English form, and filling it
    // gives the core's message again.
    return WithNamed(QCoreApplication::translate("tovrask", form), match);
  }
  return text;
}

}  // namespace tovrask
