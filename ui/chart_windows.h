// The planner's two chart windows, the growth chart and the comparison of
// variants, as the main window's planner sees them.
//
// Data flow: both windows draw with Qt Charts, which brings Qt OpenGL with it.
// They are built into a library of their own, libtovrask_charts.so, that the
// program does not link: LoadChartWindows() loads it on the first open of
// either window, so a start that never opens them neither links nor loads Qt
// Charts. The planner hands the windows the core's results through the
// interfaces below and hears back through their callbacks; the windows are
// the library's GrowthChartWindow and CompareWindow.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>

#include "engine/summary.h"
#include "engine/trajectory.h"
#include "storage/planner.h"

namespace tovrask {

class GrowthChart : public QWidget {
 public:
  using QWidget::QWidget;

  // "Growth chart" followed by the game, planet and variant.
  virtual void SetVariant(const QString& game, const QString& planet, const QString& variant) = 0;
  virtual void ShowRun(const Trajectory& trajectory, const Summary& summary, bool wide) = 0;
  virtual void ClearRun() = 0;
  virtual void ShowPreview(const Trajectory& trajectory, bool wide) = 0;
  // A faulty field or schedule line: the preview's label names it.
  virtual void ShowPreviewFault(const QString& message) = 0;
  virtual void ClearPreview() = 0;

  std::function<void(const QString&)> showError;
  std::function<void()> onClosedByPlayer;
};

class VariantComparison : public QWidget {
 public:
  using QWidget::QWidget;

  // Lists and runs every variant folder below `programDir` (ending in '/').
  virtual void Fill(const std::string& programDir, const CompareOptions& options) = 0;

  // A double-clicked row's folder.
  std::function<void(const std::string& folder)> onVariantChosen;
};

// The library's entry points, by these names.
using MakeGrowthChart = GrowthChart* (*)(QWidget* parent);
using MakeVariantComparison = VariantComparison* (*)(QWidget* parent);
inline constexpr const char* kMakeGrowthChartSymbol = "tovrask_make_growth_chart";
inline constexpr const char* kMakeVariantComparisonSymbol = "tovrask_make_variant_comparison";

struct ChartWindowMakers {
  MakeGrowthChart growthChart = nullptr;
  MakeVariantComparison comparison = nullptr;
};

// The library's makers, loaded on the first call: from the process itself when
// it is linked already, else from the first of ChartLibraryCandidates()
// (chart_library_path.h) that loads. Throws std::runtime_error with
// ChartLibraryMissingMessage() when none of them does.
const ChartWindowMakers& LoadChartWindows();

}  // namespace tovrask
