/*
 * Builds the list of candidate paths from the program's folder and three build-time macros, and
 * words the failure message from such a list. The list is pure text: no path is checked for
 * existence here.
 */
#include "ui/platform/chart_library_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tovrask {

QString ChartLibraryFileName() {
  return QStringLiteral("libtovrask_charts.so");
}

QStringList ChartLibraryCandidates() {
  return ChartLibraryCandidatesFor(QCoreApplication::applicationDirPath());
}

QStringList ChartLibraryCandidatesFor(const QString& programFolder) {
  const QString folder = programFolder + '/';
  const QStringList paths = {folder + ChartLibraryFileName(),
                             folder + QString::fromUtf8(TOVRASK_INSTALLED_CHARTS_LIBRARY),
                             QString::fromUtf8(TOVRASK_INSTALL_PATH_CHARTS_LIBRARY),
                             QString::fromUtf8(TOVRASK_BUILD_PATH_CHARTS_LIBRARY)};
  QStringList candidates;
  for (const QString& path : paths) {
    // Cleaning makes two spellings of one place compare equal: "/a/bin/../lib/x.so" becomes
    // "/a/lib/x.so". A repeated path keeps its earliest position.
    const QString clean = QDir::cleanPath(path);
    if (!candidates.contains(clean)) candidates << clean;
  }
  return candidates;
}

QString ChartLibraryMissingMessage(const QStringList& candidates) {
  QStringList folders;
  for (const QString& path : candidates) folders << QFileInfo(path).path() + '/';
  // The two-argument arg() substitutes in one pass, so a "%1" inside a folder name stays as it is.
  return QCoreApplication::translate(
             "tovrask",
             "The growth chart, the comparison of variants and the game overview need the "
             "library %1, which was found in none of these folders:\n%2")
      .arg(ChartLibraryFileName(), folders.join('\n'));
}

}  // namespace tovrask
