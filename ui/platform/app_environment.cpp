#include "ui/platform/app_environment.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <ctime>

#include "engine/numbers.h"
#include "storage/program_folder.h"
#include "text/datetime.h"
#include "ui/common/cp1251_input.h"
#include "ui/platform/instance_guard.h"

namespace tovrask {

namespace {

QString WithSlash(QString folder) {
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

bool IsWritableFolder(const QString& folder) {
  return QFileInfo(folder).isDir() && ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

// An installed program: the executable lies in the installation's bin folder,
// beside the share folder that holds its desktop entry. Its folder is the
// system's, not the user's, even for root, who could write into it.
bool IsInstalledLayout(const QString& executableDir) {
  return QFileInfo::exists(executableDir + QStringLiteral("/" TOVRASK_INSTALLED_MARK));
}

// The real folder behind the program's folder link, when there is one.
QString LinkedTarget() {
  const QFileInfo link(ProgramFolderLink());
  return link.isSymLink() ? WithSlash(link.symLinkTarget()) : QString();
}

}  // namespace

QString ProgramFolderLink() {
  const QString lockFolder = LockFolder();
  if (lockFolder.isEmpty()) return {};
  return lockFolder + '/' + ExecutableFileName() + QStringLiteral(".folder");
}

QString UserDataDir() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) base = QDir::homePath() + "/.local/share";
  return WithSlash(base) + "Tovrask/";
}

std::optional<std::string> ProgramFolderPath(const QString& folder) {
  return CoreFolderName(QFile::encodeName(folder).toStdString(),
                        QFile::encodeName(ProgramFolderLink()).toStdString());
}

std::optional<std::string> CoreFolderPath(const QString& folder) {
  const QString path = WithSlash(folder);
  if (auto direct = ToCp1251(path)) return direct;
  // A folder below the program's folder that is reached through our link.
  const QString target = LinkedTarget();
  if (target.isEmpty() || !path.startsWith(target)) return std::nullopt;
  return ToCp1251(WithSlash(ProgramFolderLink()) + path.mid(target.size()));
}

QString ProgramFolderShown(const std::string& coreFolder) {
  const QString folder = FromCp1251(coreFolder);
  const QString link = WithSlash(ProgramFolderLink());
  const QString target = LinkedTarget();
  if (target.isEmpty() || !folder.startsWith(link)) return folder;
  return target + folder.mid(link.size());
}

std::string ResolveProgramDir() {
  const QString overridden = qEnvironmentVariable("TOVRASK_PROGRAM_DIR");
  if (!overridden.isEmpty()) {
    if (auto path = ProgramFolderPath(QDir(overridden).absolutePath())) return *path;
  }
  const QString executableDir = QCoreApplication::applicationDirPath();
  if (!IsInstalledLayout(executableDir) && IsWritableFolder(executableDir)) {
    if (auto path = ProgramFolderPath(executableDir)) return *path;
  }
  // An installed program's folder is not the user's: keep the work in the data folder.
  const QString dataDir = UserDataDir();
  QDir().mkpath(dataDir);
  if (auto path = ProgramFolderPath(dataDir)) return *path;
  return ToCp1251Lossy(dataDir);
}

std::string CurrentDateTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (::localtime_r(&now, &local) == nullptr) ::gmtime_r(&now, &local);
  return DateTimeText(local);
}

Environment SystemEnvironment() {
  Environment env;
  env.now = CurrentDateTimeText;
  env.decimalSeparator = UserDecimalSeparator();  // the core's one rule
  return env;
}

}  // namespace tovrask
