/*
 * Opens the planner's windows on demand and keeps the growth chart in step with the session.
 * Session signals drive the chart between two states: the calculation held by the status notes, or
 * a preview run on a copy of the current inputs. The windows built by the chart library go through
 * one guarded helper, which builds each once and leaves its pointer null on failure, so code
 * reached by signals tests the pointer first. Export and copy read the same kept calculation as
 * the chart.
 */
#include "ui/planner/planner_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>

#include "engine/export.h"
#include "engine/table_text.h"
#include "storage/textfile.h"
#include "storage/variant.h"
#include "text/errors.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/handler_guard.h"
#include "ui/planner/chart_windows.h"
#include "ui/planner/goal_seek_dialog.h"
#include "ui/planner/status_notes.h"
#include "ui/platform/screen_place.h"

namespace tovrask {

namespace {

// The first schedule line that the run marked as faulty, as it marked it.
QString FirstFaultyLine(const Lines& typed, const Lines& marked) {
  for (std::size_t i = 0; i < typed.size() && i < marked.size(); ++i) {
    if (typed[i] != marked[i])
      return QCoreApplication::translate("Planner", "schedule line %1: %2")
          .arg(i + 1)
          .arg(FromCp1251(marked[i]));
  }
  return {};
}

}  // namespace

PlannerWindows::PlannerWindows(QWidget* window, MainMenu& menu, VariantSession& session,
                               const StatusNotes& notes)
    : QObject(window), window_(window), menu_(menu), session_(session), notes_(notes) {
  askExportFile = [this](const QString& suggested) { return AskExportFileInDialog(suggested); };
  // Single shot with interval 0: edits arriving in one pass of the event loop restart the same
  // timer, so they cost one preview, run after their handlers have returned.
  previewTimer_.setSingleShot(true);
  previewTimer_.setInterval(0);
  connect(&previewTimer_, &QTimer::timeout, this, &PlannerWindows::RunPreview);
  ListenToSession();
  // Sets the first enabled state, since calculationChanged reports only later changes.
  UpdateCommands();
}

PlannerWindows::~PlannerWindows() = default;

// After the notes: each signal finds them up to date.
void PlannerWindows::ListenToSession() {
  connect(&notes_, &StatusNotes::calculationChanged, this, &PlannerWindows::UpdateCommands);
  connect(&session_, &VariantSession::inputsEdited, this, &PlannerWindows::InputEdited);
  connect(&session_, &VariantSession::runStarted, this, [this] { runOpen_ = true; });
  connect(&session_, &VariantSession::runFinished, this, &PlannerWindows::RunFinished);
  connect(&session_, &VariantSession::runEnded, this, &PlannerWindows::RunEnded);
  connect(&session_, &VariantSession::variantLoading, this, &PlannerWindows::VariantLoading);
  connect(&session_, &VariantSession::tableShown, this, &PlannerWindows::TableShown);
  connect(&session_, &VariantSession::calculationSaved, this, &PlannerWindows::CalculationSaved);
  // An import into the overview's game reads that game again.
  connect(&session_, &VariantSession::planetsImported, this, [this](const std::string& gameDir) {
    if (game_ && game_->GameDir() == gameDir) game_->Open(gameDir, session_.FolderOptions());
  });
}

void PlannerWindows::InputEdited() {
  // A hidden chart gets no previews; ToggleGrowthChart catches up when it shows the chart.
  if (chart_ && chart_->isVisible()) previewTimer_.start();
}

void PlannerWindows::RunFinished() {
  // Cleared before the chart test, so that a RunEnded that follows returns early and leaves the
  // finished run on the chart.
  runOpen_ = false;
  if (!chart_) return;
  ShowLastRunInChart();
  chart_->ClearPreview();
}

// A run that stopped on an error left a partial table and no outcome: the
// chart no longer shows the calculation before it.
void PlannerWindows::RunEnded() {
  if (!runOpen_) return;
  runOpen_ = false;
  if (chart_) chart_->ClearRun();
}

void PlannerWindows::VariantLoading() {
  if (chart_) chart_->ClearRun();
}

// A table the window shows without having calculated it: the chart shows the
// notes' calculation, and while that is not the table's, the preview.
void PlannerWindows::TableShown() {
  // Drops a preview still queued by earlier edits; the one needed for this table is run directly
  // below.
  previewTimer_.stop();
  if (!chart_) return;
  ShowLastRunInChart();
  chart_->ClearPreview();
  if (notes_.Stale() && chart_->isVisible()) RunPreview();
}

void PlannerWindows::UpdateCommands() {
  menu_.Action(Command::ExportCsv)->setEnabled(notes_.HasCalculation());
  menu_.Action(Command::CopyTable)->setEnabled(notes_.HasCalculation());
}

template <class Window, class Make>
bool PlannerWindows::FromChartLibrary(Window*& window, Make make) {
  // The pointer is set only if make returns, so after a failure it stays null and the next command
  // tries again. Shortcuts are shared only on the first build.
  if (window) return true;
  RunGuarded(session_.Errors(), [&] { window = make(LoadChartWindows()); });
  if (!window) return false;
  menu_.ShareShortcutsWith(window);
  return true;
}

// ---- Growth chart -----------------------------------------------------------

GrowthChart* PlannerWindows::EnsureChart() {
  if (chart_) return chart_;
  const auto make = [this](const ChartWindowMakers& makers) { return makers.growthChart(window_); };
  if (!FromChartLibrary(chart_, make)) return nullptr;
  chart_->showError = session_.Errors();
  const ChartSettings settings = ReadChartSettings(session_.SettingsFile());
  // The stored size is applied only when PlaceOnScreen accepts it.
  if (PlaceOnScreen(*chart_, {0, 0, settings.width, settings.height}))
    chart_->resize(settings.width, settings.height);
  // A chart closed from its own window bypasses ToggleGrowthChart, so the menu's check mark is
  // taken back here.
  chart_->onClosedByPlayer = [this] { menu_.Action(Command::GrowthChart)->setChecked(false); };
  chart_->suggestedFile = [this](const QString& suffix) { return SuggestedFile(suffix); };
  return chart_;
}

void PlannerWindows::ToggleGrowthChart() {
  GrowthChart* chart = EnsureChart();
  if (!chart) {
    // The menu item may already show as checked from the click, though no chart opened.
    menu_.Action(Command::GrowthChart)->setChecked(false);
    return;
  }
  if (chart->isVisible()) {
    chart->close();
  } else {
    // A chart just created has missed earlier signals, so it is filled before it is shown.
    ShowLastRunInChart();
    chart->show();
    KeepInsideScreen(*chart);
    chart->raise();
    // A preview is due when inputs changed since the calculation, when there is none, or when the
    // kept rows are themselves only a preview.
    if (notes_.Stale() || !notes_.HasCalculation() || notes_.RowsArePreview()) RunPreview();
  }
  menu_.Action(Command::GrowthChart)->setChecked(chart->isVisible());
}

void PlannerWindows::ShowLastRunInChart() {
  const VariantForm& fields = session_.Form();
  chart_->SetVariant(FromCp1251(fields.Text(Field::Game)),
                     FromCp1251(fields.Text(Field::Planet) + " " + fields.Text(Field::PlanetName)),
                     "Var" + FromCp1251(fields.Text(Field::Variant)));
  const std::optional<Trajectory>& last = notes_.Last();
  // Preview rows are not drawn as a run. Below this test the code relies on the notes holding a
  // summary whenever they hold a trajectory, and on that trajectory having at least one row.
  if (!last || notes_.RowsArePreview()) {
    chart_->ClearRun();
    return;
  }
  chart_->ShowRun(*last, *notes_.LastSummary(), last->rows.front().terraforming);
}

// The run of the inputs as they are now, on a copy: the window's memos, marks
// and files stay untouched, and a fault only names itself in the label.
void PlannerWindows::RunPreview() {
  if (!chart_ || session_.Running()) return;
  const PlanInput input = session_.CurrentPlanInput();
  try {
    // A fault in the schedule still gives a preview: the lines are drawn first, then the marked
    // lines are read and the first fault is named. Only an error thrown on the way removes the
    // preview.
    const RunStart start = ReadRunStart(input.request);
    const CompiledSchedule schedule(input.schedule);
    chart_->ShowPreview(RunTrajectory(start, schedule), start.terraforming);
    const QString fault = FirstFaultyLine(input.schedule, schedule.MarkedLines());
    if (!fault.isEmpty()) chart_->ShowPreviewFault(fault);
  } catch (const TovraskError& error) {
    chart_->ClearPreview();  // no lines of an earlier keystroke under the fault
    // "Pop: '1,5e3x' is not a valid floating point value": the field named.
    const std::optional<Field> field =
        FaultyNumberField(session_.Inputs(), session_.Env().decimalSeparator);
    const QString name = field ? QString(NumberFieldName(*field)) + ": " : QString();
    chart_->ShowPreviewFault(name + ShownCoreMessage(error.what()));
  }
}

void PlannerWindows::WindowShown() {
  // Later shows of the main window must not reopen a chart the player has closed.
  if (shownOnce_) return;
  shownOnce_ = true;
  bool open = false;
  // If the settings cannot be read, open stays false and the chart stays closed.
  RunGuarded({}, [&] { open = ReadChartSettings(session_.SettingsFile()).open; });
  if (open)
    QTimer::singleShot(0, this, [this] {
      // By the time the timer fires the chart may already be open, and toggling would then close
      // it.
      if (!chart_ || !chart_->isVisible()) ToggleGrowthChart();
    });
}

IniEntries PlannerWindows::WindowsStateEntries() const {
  if (!chart_) return {};  // never used: the settings file stays as it was
  // Call this while the chart is still on screen: its visibility at this moment is what gets
  // stored as open.
  const QSize size = chart_->size();
  return ChartSettingsEntries({chart_->isVisible(), size.width(), size.height()});
}

// ---- Goal seek ----------------------------------------------------------------

void PlannerWindows::GoalSeek() {
  if (!goalSeek_) goalSeek_ = new GoalSeekDialog(window_, session_);
  // Runs at each opening, so the dialog starts from the turn now in the form.
  goalSeek_->Prepare(SpinValue(session_.Form().Text(Field::Turn)));
  goalSeek_->show();
  KeepInsideScreen(*goalSeek_);
  goalSeek_->raise();
  goalSeek_->activateWindow();
}

// ---- Compare variants ---------------------------------------------------------

void PlannerWindows::CompareVariants() {
  const auto make = [this](const ChartWindowMakers& makers) {
    return makers.comparison(window_, session_);
  };
  if (!FromChartLibrary(compare_, make)) return;
  // Filled anew at each opening, not just when the window is built.
  compare_->Fill(session_.Context().programDir, session_.FolderOptions());
  compare_->show();
  KeepInsideScreen(*compare_);
  compare_->raise();
}

// ---- Game overview --------------------------------------------------------------

void PlannerWindows::GameOverview() {
  const auto make = [this](const ChartWindowMakers& makers) {
    return makers.gameWindow(window_, session_);
  };
  if (!FromChartLibrary(game_, make)) return;
  game_->Open(session_.ShownGameFolder(), session_.FolderOptions());
  game_->show();
  KeepInsideScreen(*game_);
  game_->raise();
}

// An auto-save into the overview's game reads that game again.
void PlannerWindows::CalculationSaved() {
  if (!game_ || !session_.Form().Checked(Option::AutoSave)) return;
  const std::string& saved = session_.Context().variantDir;
  const std::string gameDir = game_->GameDir();
  // The variant belongs to the game when its folder path begins with the game's. An empty game
  // path would match every variant, hence the test before it.
  if (!gameDir.empty() && saved.compare(0, gameDir.size(), gameDir) == 0)
    game_->Open(gameDir, session_.FolderOptions());
}

// ---- Export -------------------------------------------------------------------

void PlannerWindows::ExportCsv() {
  // Repeats the condition of the menu item for direct calls, and also refuses while a run is going
  // on.
  if (!notes_.HasCalculation() || session_.Running()) return;
  RunGuarded(session_.Errors(), [&] {
    const std::optional<QString> file = askExportFile(SuggestedFile(".csv"));
    if (!file) return;
    WriteChosenFile(*file, TrajectoryCsv(*notes_.Last()));
  });
}

// The report file's name with `suffix`, in the variant's folder when it
// exists, else in the program's folder.
QString PlannerWindows::SuggestedFile(const QString& suffix) {
  const AppContext& app = session_.Context();
  std::string name = ReportFileName(session_.Inputs());
  // The size test keeps the subtraction from wrapping on names under four characters. For example,
  // "plan.txt" has 8, is cut to 4 and becomes "plan", then "plan.csv" with that suffix.
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
    name.resize(name.size() - 4);
  // Folder and name are joined without a separator, so both folder strings must already end in
  // one.
  const std::string folder =
      !app.variantDir.empty() && DirectoryExists(app.variantDir) ? app.variantDir : app.programDir;
  return FromCp1251(folder + name) + suffix;
}

std::optional<QString> PlannerWindows::AskExportFileInDialog(const QString& suggested) {
  const QString file = QFileDialog::getSaveFileName(
      window_, tr("Export CSV"), suggested, tr("CSV files (*.csv)") + ";;" + tr("All files (*.*)"));
  // Qt returns an empty name when the dialog is cancelled; as nullopt it makes ExportCsv write
  // nothing.
  if (file.isEmpty()) return std::nullopt;
  return file;
}

void PlannerWindows::CopyTable() {
  if (!notes_.HasCalculation()) return;
  const Trajectory& last = *notes_.Last();
  // One copy offers two formats, and the pasting program picks: tab-separated plain text or CSV.
  // The clipboard takes ownership of the data, so it is not deleted here.
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(TabSeparatedTable(last)));
  data->setData("text/csv", QByteArray::fromStdString(TrajectoryCsv(last)));
  QApplication::clipboard()->setMimeData(data);
}

}  // namespace tovrask
