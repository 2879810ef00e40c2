#include "ui/planner/chart_windows.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "ui/platform/chart_library_path.h"

namespace tovrask {

namespace {

// A symbol of `library`, or of the process itself when there is none.
void* Symbol(QLibrary* library, const char* symbol) {
  return library ? reinterpret_cast<void*>(library->resolve(symbol)) : dlsym(RTLD_DEFAULT, symbol);
}

// Empty when the library (`name` in the messages) is of this program's version.
QString VersionFault(QLibrary* library, const QString& name) {
  const auto version =
      reinterpret_cast<ChartWindowsVersion>(Symbol(library, kChartWindowsVersionSymbol));
  if (!version)
    return QCoreApplication::translate(
               "ChartWindows",
               "The chart library %1 gives no version; this program needs version %2.")
        .arg(name)
        .arg(kChartWindowsVersion);
  if (version() == kChartWindowsVersion) return {};
  return QCoreApplication::translate(
             "ChartWindows", "The chart library %1 is version %2; this program needs version %3.")
      .arg(name)
      .arg(version())
      .arg(kChartWindowsVersion);
}

// The makers of `library` (none: the process); throws when it is of another
// version or lacks one.
ChartWindowMakers MakersOf(QLibrary* library, const QString& name) {
  const QString fault = VersionFault(library, name);
  if (!fault.isEmpty()) throw ChartLibraryRefused(fault.toStdString());
  ChartWindowMakers makers;
  makers.growthChart = reinterpret_cast<MakeGrowthChart>(Symbol(library, kMakeGrowthChartSymbol));
  makers.comparison =
      reinterpret_cast<MakeVariantComparison>(Symbol(library, kMakeVariantComparisonSymbol));
  makers.gameWindow = reinterpret_cast<MakeGameWindow>(Symbol(library, kMakeGameWindowSymbol));
  if (!makers.growthChart || !makers.comparison || !makers.gameWindow)
    throw ChartLibraryRefused(
        QCoreApplication::translate("ChartWindows",
                                    "The chart library %1 lacks the windows of this program.")
            .arg(name)
            .toStdString());
  return makers;
}

bool Complete(const ChartWindowMakers& makers) {
  return makers.growthChart && makers.comparison && makers.gameWindow;
}

// The first candidate that loads and is of this program's version. A library
// that loads but is refused is named before the places where none was found.
ChartWindowMakers Load() {
  if (dlsym(RTLD_DEFAULT, kChartWindowsVersionSymbol))  // linked into the process already
    return MakersOf(nullptr, ChartLibraryFileName());
  const QStringList candidates = ChartLibraryCandidates();
  std::optional<std::string> refused;
  for (const QString& path : candidates) {
    try {
      return LoadChartWindowsFrom(path);
    } catch (const ChartLibraryRefused& error) {
      if (!refused) refused = error.what();
    } catch (const std::runtime_error&) {
      // not there, or not loadable: the next place
    }
  }
  if (refused) throw std::runtime_error(*refused);
  throw std::runtime_error(ChartLibraryMissingMessage(candidates).toStdString());
}

}  // namespace

ChartWindowMakers LoadChartWindowsFrom(const QString& path) {
  auto* library = new QLibrary(path, qApp);  // stays loaded for the rest of the run
  try {
    if (!library->load()) throw std::runtime_error(library->errorString().toStdString());
    return MakersOf(library, path);
  } catch (...) {
    library->unload();
    delete library;
    throw;
  }
}

const ChartWindowMakers& LoadChartWindows() {
  static ChartWindowMakers makers;
  if (!Complete(makers)) makers = Load();
  return makers;
}

}  // namespace tovrask
