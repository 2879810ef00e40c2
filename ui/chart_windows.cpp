#include "ui/chart_windows.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>
#include <stdexcept>

namespace tovrask {

namespace {

// Next to the program in the build tree; in the installed program's private
// library folder, by its path from the program's folder.
QStringList LibraryCandidates() {
  const QString folder = QCoreApplication::applicationDirPath() + "/";
  return {folder + "libtovrask_charts.so", folder + TOVRASK_INSTALLED_CHARTS_LIBRARY};
}

template <class Maker>
Maker Resolve(QLibrary* library, const char* symbol) {
  void* found =
      library ? reinterpret_cast<void*>(library->resolve(symbol)) : dlsym(RTLD_DEFAULT, symbol);
  return reinterpret_cast<Maker>(found);
}

ChartWindowMakers Resolved(QLibrary* library) {
  ChartWindowMakers makers;
  makers.growthChart = Resolve<MakeGrowthChart>(library, kMakeGrowthChartSymbol);
  makers.comparison = Resolve<MakeVariantComparison>(library, kMakeVariantComparisonSymbol);
  return makers;
}

bool Complete(const ChartWindowMakers& makers) {
  return makers.growthChart && makers.comparison;
}

ChartWindowMakers Load() {
  ChartWindowMakers makers = Resolved(nullptr);  // linked into the process already
  if (Complete(makers)) return makers;
  QString failure;
  for (const QString& path : LibraryCandidates()) {
    auto* library = new QLibrary(path, qApp);  // stays loaded for the rest of the run
    if (library->load()) {
      makers = Resolved(library);
      if (Complete(makers)) return makers;
    }
    if (failure.isEmpty()) failure = library->errorString();
    delete library;
  }
  throw std::runtime_error(failure.toLocal8Bit().toStdString());
}

}  // namespace

const ChartWindowMakers& LoadChartWindows() {
  static ChartWindowMakers makers;
  if (!Complete(makers)) makers = Load();
  return makers;
}

}  // namespace tovrask
