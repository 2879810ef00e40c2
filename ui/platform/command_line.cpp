/*
 * Answers help and version requests through a short-lived application object, which is destroyed
 * on return so that the window's own can be created afterwards. A result of 0 means the answer was
 * printed; nullopt lets the start go on.
 */
#include "ui/platform/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "text/program_facts.h"

namespace tovrask {

namespace {

void Print(const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stdout);
  std::fflush(stdout);
}

}  // namespace

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
  // With no arguments the ordinary start skips the parser and the temporary application object.
  if (argc < 2) return std::nullopt;
  // No display is needed to answer: a plain application object parses.
  QCoreApplication application(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("tovrask"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Calculate for planets (Morvane): the window of the planet growth calculator.\n"
      "Other arguments are ignored; see tovrask(1) for the program's folder and files."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Print this help and exit."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Print the program's version and exit."));
  parser.addOption(help);
  parser.addOption(version);
  // parse() only records what it finds, whereas process() would end the program on an unknown
  // option.
  parser.parse(QCoreApplication::arguments());  // unknown arguments are no error here
  // Help is tested first, so "-v -h" prints the help alone.
  if (parser.isSet(help)) {
    Print(parser.helpText());
    return 0;
  }
  if (parser.isSet(version)) {
    Print(QStringLiteral("tovrask: %1 %2\n")
              .arg(QString::fromLatin1(kProgramFileName), QString::fromLatin1(kProgramVersion)));
    return 0;
  }
  return std::nullopt;
}

}  // namespace tovrask
