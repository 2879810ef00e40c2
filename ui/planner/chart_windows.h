// The planner's chart windows, the growth chart, the comparison of variants
// and the game's overview, as their opener (planner_windows.h) sees them.
//
// Data flow: the windows draw with Qt Charts, which brings Qt OpenGL with it.
// They are built into a library of their own, libtovrask_charts.so, that the
// program does not link: LoadChartWindows() loads it on the first open of
// any of them, so a start that never opens them neither links nor loads Qt
// Charts. The opener hands the windows the core's results (or the folders
// to read them from) through the interfaces below; the growth chart answers
// through its callbacks, while the comparison and the overview are made with
// the session (ui/session/variant_session.h) and load a folder or add an
// order through its virtual commands. The windows are the library's
// GrowthChartWindow, CompareWindow and GameOverviewWindow. A library of another
// version (kChartWindowsVersion) is refused with a message before any of its
// makers is called.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/summary.h"
#include "engine/trajectory.h"
#include "storage/variant_folders.h"
#include "ui/session/variant_session.h"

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
  // The file "Save image…" offers for a suffix such as ".png": the opener's,
  // where Export CSV offers its own, under the same name.
  std::function<QString(const QString& suffix)> suggestedFile;
};

class VariantComparison : public QWidget {
 public:
  using QWidget::QWidget;

  // Lists and runs every variant folder below `programDir` (ending in '/');
  // a double-clicked row's folder is loaded through the session.
  virtual void Fill(const std::string& programDir, const CompareOptions& options) = 0;
};

class GameWindow : public QWidget {
 public:
  using QWidget::QWidget;

  // Reads the game folder `gameDir` ("<program>/!<game>/") afresh on workers
  // and shows it; the common turn N the player set stays. A double-clicked
  // planet's chosen variant is loaded, and an order added to the planet shown,
  // through the session.
  virtual void Open(const std::string& gameDir, const CompareOptions& options) = 0;
  // The game folder shown; empty before the first Open.
  virtual std::string GameDir() const = 0;
};

// The library's entry points, by these names.
using MakeGrowthChart = GrowthChart* (*)(QWidget* parent);
using MakeVariantComparison = VariantComparison* (*)(QWidget* parent, VariantSession& session);
using MakeGameWindow = GameWindow* (*)(QWidget* parent, VariantSession& session);
using ChartWindowsVersion = int (*)();
inline constexpr const char* kMakeGrowthChartSymbol = "tovrask_make_growth_chart";
inline constexpr const char* kMakeVariantComparisonSymbol = "tovrask_make_variant_comparison";
inline constexpr const char* kMakeGameWindowSymbol = "tovrask_make_game_window";
inline constexpr const char* kChartWindowsVersionSymbol = "tovrask_chart_windows_version";

// The version of the entry points and of the interfaces above. The library
// reports the version it was built with, and the program takes the makers of a
// library of its own version only. Raise it with every change to them.
inline constexpr int kChartWindowsVersion = 3;

struct ChartWindowMakers {
  MakeGrowthChart growthChart = nullptr;
  MakeVariantComparison comparison = nullptr;
  MakeGameWindow gameWindow = nullptr;
};

// The library's makers, loaded on the first call: from the process itself when
// it is linked already, else from the first of ChartLibraryCandidates()
// (chart_library_path.h) that loads and is of kChartWindowsVersion. Throws
// std::runtime_error with the refusal of the first library found of another
// version, else with ChartLibraryMissingMessage() when none of them loads.
const ChartWindowMakers& LoadChartWindows();

// A chart library that loads but is not of kChartWindowsVersion or lacks a
// maker; the message, in the window's language, names it.
class ChartLibraryRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The makers of the chart library at `path`, which then stays loaded. Throws
// std::runtime_error with the loader's message when it cannot be loaded, and
// ChartLibraryRefused when it is refused.
ChartWindowMakers LoadChartWindowsFrom(const QString& path);

}  // namespace tovrask
