/*
 * Gathers the folder, clock and locale settings of the running system and converts them to the
 * core's text form. The program folder is found by trying candidates in order: a path that
 * CoreFolderPath cannot convert passes the choice to the next, and the data folder ends the chain.
 */
#include "ui/app_environment.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "ui/cp1251_input.h"

namespace tovrask {

namespace {

QString WithSlash(QString folder) {
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

bool IsWritableFolder(const QString& folder) {
  return QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

}  // namespace

QString UserDataDir() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME counts as unset, so the data folder never depends on the current
  // directory.
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.local/share";
  return WithSlash(base) + "Tovrask/";
}

std::optional<std::string> CoreFolderPath(const QString& folder) {
  return ToCp1251(WithSlash(folder));
}

std::string ResolveProgramDir() {
  const QString overridden = qEnvironmentVariable("TOVRASK_PROGRAM_DIR");
  if (!overridden.isEmpty()) {
    // A relative override is resolved against the current directory. It is not tested for being
    // writable, unlike the executable's folder.
    if (auto path = CoreFolderPath(QDir(overridden).absolutePath())) return *path;
  }
  const QString executableDir = QCoreApplication::applicationDirPath();
  if (IsWritableFolder(executableDir)) {
    if (auto path = CoreFolderPath(executableDir)) return *path;
  }
  // An installed program's folder is not the user's: keep the work in the data folder.
  const QString dataDir = UserDataDir();
  QDir().mkpath(dataDir);
  return ToCp1251Lossy(dataDir);
}

std::string CurrentDateTimeText() {
  const QLocale locale = QLocale::system();
  const QDateTime now = QDateTime::currentDateTime();
  return ToCp1251Lossy(locale.toString(now.date(), QLocale::ShortFormat) + ' ' +
                       locale.toString(now.time(), QLocale::LongFormat));
}

char LocaleDecimalSeparator() {
  const auto bytes = ToCp1251(QLocale::system().decimalPoint());
  // The size test also turns down a separator of several characters.
  return bytes && bytes->size() == 1 ? (*bytes)[0] : '.';
}

Environment SystemEnvironment() {
  Environment env;
  // Stores the function, not its result, so each call reads the clock anew, while the separator
  // below is read once.
  env.now = CurrentDateTimeText;
  env.decimalSeparator = LocaleDecimalSeparator();
  return env;
}

}  // namespace tovrask
