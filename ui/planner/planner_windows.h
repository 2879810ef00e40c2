// The opener of the planner's windows: the growth chart with its live preview,
// goal seek, the comparison of variants and the game's overview, and the
// export and copy of the last calculation.
//
// Data flow: the windows are created on first use; the chart, the comparison
// and the overview come from the chart library (chart_windows.h) and share the
// menu bar's shortcuts. Every number they show comes from the core: the chart
// takes the calculation the status notes keep (status_notes.h) and, while the
// inputs differ from it, the preview, a run of a copy of the inputs
// (VariantSession::CurrentPlanInput) that touches no memo, mark, file or
// VariantDir. Goal seek, the comparison and the overview hold the session
// (ui/session/variant_session.h): the comparison reads the variant folders
// itself, and their "Add to schedule" and double click go through the
// session's commands. After a Calculate has saved its variant, an auto-save
// into the game of the overview reads that game again, as does an import of a
// planets table into it. The chart lives in a dock of the main window, on
// its right at first, or floating on its own; whether it is open, its side or
// floating place and its size go into the settings file's one write at the
// close and bring it back there at the next start.
#pragma once

#include <QDockWidget>
#include <QMainWindow>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "engine/run.h"
#include "storage/chart_settings.h"
#include "storage/session.h"
#include "ui/session/variant_session.h"
#include "ui/window/main_menu.h"

namespace tovrask {

class GrowthChart;
class GrowthChartWindow;
class GoalSeekDialog;
class VariantComparison;
class CompareWindow;
class GameWindow;
class GameOverviewWindow;
class StatusNotes;
struct ChartWindowMakers;

using AskExportFile = std::function<std::optional<QString>(const QString& suggested)>;

class PlannerWindows : public QObject {
  Q_OBJECT
 public:
  // The windows' parent is `window`, whose menu bar `menu` holds their
  // commands; the chart docks in `dockHost`, the part of the window beside
  // the inputs.
  PlannerWindows(QWidget* window, QMainWindow& dockHost, MainMenu& menu, VariantSession& session,
                 const StatusNotes& notes);
  ~PlannerWindows() override;

  void WindowShown();  // reopens the chart when it was open at the last close
  // The chart's section for the settings file's one write at closing; none
  // until the chart has been used.
  IniEntries WindowsStateEntries() const;

  // The planner's commands.
  void ExportCsv();
  void CopyTable();
  void GoalSeek();
  void ToggleGrowthChart();
  void CompareVariants();
  void GameOverview();

  // The chart windows as the library built them (growth_chart_window.h and
  // compare_window.h, for the tests).
  template <class Window = GrowthChartWindow>
  Window* Chart() const {
    return static_cast<Window*>(chart_);
  }
  QDockWidget* ChartDock() const { return dock_; }  // none before the chart's first use
  GoalSeekDialog* GoalSeekWindow() const { return goalSeek_; }
  template <class Window = GameOverviewWindow>
  Window* Game() const {
    return static_cast<Window*>(game_);
  }
  template <class Window = CompareWindow>
  Window* Compare() const {
    return static_cast<Window*>(compare_);
  }

  AskExportFile askExportFile;  // default: a save dialog; tests replace it

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ListenToSession();
  void InputEdited();
  void RunFinished();
  void RunEnded();
  void VariantLoading();
  void TableShown();
  void CalculationSaved();
  void UpdateCommands();
  // The window `make` builds from the chart library's makers, kept in
  // `window`: built once, with the menu's shortcuts; false when the library
  // cannot be loaded (its error shown).
  template <class Window, class Make>
  bool FromChartLibrary(Window*& window, Make make);
  GrowthChart* EnsureChart();  // none when the chart library cannot be loaded
  // The chart's dock where the settings file left it: on its side, or floating.
  void PlaceChartDock(const ChartSettings& settings);
  void SizeDockedChart();  // once shown: its side's size as it was left
  int FirstDockWidth(int wanted);
  void RunPreview();
  void ShowLastRunInChart();
  std::optional<QString> AskExportFileInDialog(const QString& suggested);
  // The report file's name with `suffix` (".csv") in place of ".txt".
  QString SuggestedFile(const QString& suffix);

  QWidget* window_;
  QMainWindow& dockHost_;
  MainMenu& menu_;
  VariantSession& session_;
  const StatusNotes& notes_;
  GrowthChart* chart_ = nullptr;
  QDockWidget* dock_ = nullptr;              // the chart's
  std::optional<ChartSettings> dockedSize_;  // read at the first use, applied once shown
  GoalSeekDialog* goalSeek_ = nullptr;
  VariantComparison* compare_ = nullptr;
  GameWindow* game_ = nullptr;
  QTimer previewTimer_;
  bool runOpen_ = false;  // a run started and has not yet finished
  bool shownOnce_ = false;
};

}  // namespace tovrask
