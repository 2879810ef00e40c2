// The planner around the main window: the menu bar, the summary and freshness
// notes in the status bar, the growth chart with its live preview, goal seek,
// the comparison of variants, and the export of the last calculation.
//
// Data flow: the main window hands the planner what it may use of it (a
// PlannerHost: its fields by meaning, its status label, its
// context and its commands), and tells it when a Calculate run starts, what it
// ended with (the core's RunResult, whose Trajectory the table was formatted
// from), when a variant is loaded, and how a table it shows without having
// calculated it (at start, after a load) compares with the run of the inputs
// (storage/variant_folders.h, CheckShownTable): the same, and the planner stands as
// after a Calculate; another, and that run is the preview that the summary,
// the chart and the export show. After a Calculate has saved its variant the
// window tells the planner, and an auto-save into the game of the overview
// reads that game again, as does an import of a planets table into it. Every number shown comes from that
// trajectory or from the core's summary, goal seek, comparison and export; the
// planner computes none itself. The preview and the goal seek work on the
// value of the widgets (FormFields::Gather, then the core's PlanInputOf), the
// comparison reads the variant folders itself; none of them touches the
// table, the memos, the marks, the files or VariantDir. The windows are
// created on first use.
#pragma once

#include <QLabel>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "engine/run.h"
#include "engine/summary.h"
#include "engine/trajectory.h"
#include "storage/chart_settings.h"
#include "storage/session.h"
#include "storage/variant_folders.h"
#include "ui/common/handler_guard.h"
#include "ui/session/variant_session.h"
#include "ui/window/main_menu.h"

class QToolButton;

namespace tovrask {

class GrowthChart;
class GrowthChartWindow;
class GoalSeekDialog;
class VariantComparison;
class CompareWindow;
class GameWindow;
class GameOverviewWindow;

using AskExportFile = std::function<std::optional<QString>(const QString& suggested)>;

class Planner : public QObject {
  Q_OBJECT
 public:
  // Builds the menu bar into `window`'s layout with `handlers` for the
  // window's own commands and the planner's commands added; the summary and
  // the freshness note follow `stopReason` in the status bar.
  Planner(QWidget* window, QLabel* stopReason, VariantSession& session, CommandHandlers handlers);
  ~Planner() override;

  MainMenu* Menu() const { return menu_; }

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
  GoalSeekDialog* GoalSeekWindow() const { return goalSeek_; }
  template <class Window = GameOverviewWindow>
  Window* Game() const {
    return static_cast<Window*>(game_);
  }
  template <class Window = CompareWindow>
  Window* Compare() const {
    return static_cast<Window*>(compare_);
  }
  QString SummaryText() const { return summaryLabel_->text(); }
  QString FreshnessText() const { return freshnessLabel_->text(); }
  bool HasCalculation() const { return last_.has_value(); }

  AskExportFile askExportFile;  // default: a save dialog; tests replace it

 private:
  void AttachStatusLabels(QLabel* stopReason);
  void ListenToSession();
  void InputChanged();
  void RunStarted();
  void RunFinished(const RunResult& result);
  void RunEnded();
  void CalculationSaved();  // the variant saved after a Calculate
  void VariantLoading();
  // A table shown that this session did not calculate (at start, after a load).
  void TableShown(const ShownTableCheck& check);
  void RunPreview();
  void ShowLastRunInChart();
  void UpdateSummary();
  void UpdateCommands();
  void ForgetCalculation();
  GrowthChart* EnsureChart();  // none when the chart library cannot be loaded
  std::optional<QString> AskExportFileInDialog(const QString& suggested);
  // The report file's name with `suffix` (".csv") in place of ".txt".
  QString SuggestedFile(const QString& suffix);
  std::string SettingsFile() const;

  QWidget* window_;
  VariantSession& session_;
  MainMenu* menu_ = nullptr;
  QLabel* summaryLabel_ = nullptr;
  QLabel* freshnessLabel_ = nullptr;
  GrowthChart* chart_ = nullptr;
  GoalSeekDialog* goalSeek_ = nullptr;
  VariantComparison* compare_ = nullptr;
  GameWindow* game_ = nullptr;
  QTimer previewTimer_;
  bool runOpen_ = false;            // a run started and has not yet finished
  std::optional<Trajectory> last_;  // the last calculation of this session
  std::optional<Summary> lastSummary_;
  // last_ is the run of the inputs, not of the table shown: a loaded table
  // that they do not print. The export takes it, named as a preview.
  bool rowsArePreview_ = false;
  bool stale_ = false;  // an input changed since the last calculation
  bool shownOnce_ = false;
};

}  // namespace tovrask
