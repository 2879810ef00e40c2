/*
 * Finds the functions that make the chart windows, first among the symbols already in the process,
 * then in one candidate library after another. A source counts only when it yields both makers.
 * The complete pair is kept in a static, so later calls search nothing.
 */
#include "ui/chart_windows.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QLibrary>
#include <QStringList>
#include <stdexcept>

#include "ui/chart_library_path.h"

namespace tovrask {

namespace {

template <class Maker>
Maker Resolve(QLibrary* library, const char* symbol) {
  // A symbol that is not found gives a null maker, which Complete() then reports.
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
  const QStringList candidates = ChartLibraryCandidates();
  for (const QString& path : candidates) {
    auto* library = new QLibrary(path, qApp);  // stays loaded for the rest of the run
    if (library->load()) {
      makers = Resolved(library);
      if (Complete(makers)) return makers;
    }
    // Reached when the file does not load or lacks a maker.
    delete library;
  }
  throw std::runtime_error(ChartLibraryMissingMessage(candidates).toStdString());
}

}  // namespace

const ChartWindowMakers& LoadChartWindows() {
  static ChartWindowMakers makers;
  // When Load throws, the pair stays incomplete, so the next call searches again.
  if (!Complete(makers)) makers = Load();
  return makers;
}

}  // namespace tovrask
