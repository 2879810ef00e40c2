// The entry points of libtovrask_charts.so, which the program loads on the
// first open of the growth chart, the comparison or the game's overview
// (chart_windows.h).
#include "ui/game/game_overview_window.h"
#include "ui/planner/chart_windows.h"
#include "ui/planner/compare_window.h"
#include "ui/planner/growth_chart_window.h"

extern "C" {

// The version this library was built with (chart_windows.h).
Q_DECL_EXPORT int tovrask_chart_windows_version() {
  return tovrask::kChartWindowsVersion;
}

Q_DECL_EXPORT tovrask::GrowthChart* tovrask_make_growth_chart(QWidget* parent) {
  return new tovrask::GrowthChartWindow(parent);
}

Q_DECL_EXPORT tovrask::VariantComparison* tovrask_make_variant_comparison(
    QWidget* parent, tovrask::VariantSession& session) {
  return new tovrask::CompareWindow(parent, session);
}

Q_DECL_EXPORT tovrask::GameWindow* tovrask_make_game_window(QWidget* parent,
                                                            tovrask::VariantSession& session) {
  return new tovrask::GameOverviewWindow(parent, session);
}

}  // extern "C"
