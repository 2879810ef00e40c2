/*
 * Adds the planning commands, the status bar summary and the chart, goal seek, comparison and game
 * windows to the main window, and keeps them in step with the session. The session's signals set
 * last_, lastSummary_, rowsArePreview_ and stale_, and labels, commands and chart are derived from
 * these. last_ and lastSummary_ are set and reset together, so code that has tested one may read
 * the other. The windows are created on first use and then reused; where LoadChartWindows fails,
 * the error is reported, the pointer stays null and the command ends.
 */
#include "ui/planner/planner.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>
#include <QScreen>

#include "engine/export.h"
#include "engine/table_text.h"
#include "storage/textfile.h"
#include "storage/variant.h"
#include "storage/variant_files.h"
#include "storage/variant_folders.h"
#include "storage/window_geometry.h"
#include "text/errors.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/elided_label.h"
#include "ui/common/handler_guard.h"
#include "ui/planner/chart_windows.h"
#include "ui/planner/goal_seek_dialog.h"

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

Planner::Planner(QWidget* window, QLabel* stopReason, VariantSession& session,
                 CommandHandlers handlers)
    : QObject(window), window_(window), session_(session) {
  // The planner's handlers are entered into its own copy of the table before the menu is built
  // from it.
  handlers[static_cast<int>(Command::ExportCsv)] = [this] { ExportCsv(); };
  handlers[static_cast<int>(Command::CopyTable)] = [this] { CopyTable(); };
  handlers[static_cast<int>(Command::GoalSeek)] = [this] { GoalSeek(); };
  handlers[static_cast<int>(Command::GrowthChart)] = [this] { ToggleGrowthChart(); };
  handlers[static_cast<int>(Command::CompareVariants)] = [this] { CompareVariants(); };
  handlers[static_cast<int>(Command::GameOverview)] = [this] { GameOverview(); };
  menu_ = new MainMenu(window_, handlers);
  if (auto* layout = qobject_cast<QBoxLayout*>(window_->layout())) layout->setMenuBar(menu_);
  askExportFile = [this](const QString& suggested) { return AskExportFileInDialog(suggested); };
  previewTimer_.setSingleShot(true);
  // A zero interval runs the preview once the pending events are handled, and each start()
  // restarts the timer, so several edits made in one go cost a single run.
  previewTimer_.setInterval(0);
  connect(&previewTimer_, &QTimer::timeout, this, &Planner::RunPreview);
  AttachStatusLabels(stopReason);
  ListenToSession();
  // Needs menu_; with no calculation yet it disables export and copy.
  UpdateCommands();
}

Planner::~Planner() = default;

// The summary and the freshness note follow the stop reason in the status bar.
void Planner::AttachStatusLabels(QLabel* stopReason) {
  summaryLabel_ = new ElidedLabel;
  summaryLabel_->setObjectName("LabelSummary");
  summaryLabel_->setTextFormat(Qt::PlainText);
  freshnessLabel_ = new ElidedLabel;
  freshnessLabel_->setObjectName("LabelFreshness");
  freshnessLabel_->setTextFormat(Qt::PlainText);
  QPalette palette = freshnessLabel_->palette();
  palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
  freshnessLabel_->setPalette(palette);
  // Without a stop reason label in a box layout the new labels are not inserted, but they exist,
  // so UpdateSummary can write to them without a test.
  auto* layout =
      stopReason ? qobject_cast<QBoxLayout*>(stopReason->parentWidget()->layout()) : nullptr;
  if (!layout) return;
  // Each insertion moves the later items on by one, hence the rising offsets: with the stop reason
  // at 0, the summary lands at 2 and the freshness note at 4.
  const int at = layout->indexOf(stopReason);
  layout->insertSpacing(at + 1, 12);
  layout->insertWidget(at + 2, summaryLabel_);
  layout->insertSpacing(at + 3, 12);
  layout->insertWidget(at + 4, freshnessLabel_);
}

void Planner::ListenToSession() {
  connect(&session_, &VariantSession::inputsEdited, this, &Planner::InputChanged);
  connect(&session_, &VariantSession::runStarted, this, &Planner::RunStarted);
  connect(&session_, &VariantSession::runFinished, this, &Planner::RunFinished);
  connect(&session_, &VariantSession::runEnded, this, &Planner::RunEnded);
  connect(&session_, &VariantSession::calculationSaved, this, &Planner::CalculationSaved);
  // An import into the overview's game reads that game again.
  connect(&session_, &VariantSession::planetsImported, this, [this](const std::string& gameDir) {
    if (game_ && game_->GameDir() == gameDir) game_->Open(gameDir, session_.FolderOptions());
  });
  connect(&session_, &VariantSession::variantLoading, this, &Planner::VariantLoading);
  connect(&session_, &VariantSession::tableShown, this, &Planner::TableShown);
}

void Planner::InputChanged() {
  // Only the first edit after a calculation has to update the labels, and without a calculation
  // there is nothing to outdate. The preview is asked for on every edit, but only while the chart
  // is visible; ToggleGrowthChart catches up when it opens.
  if (last_ && !stale_) {
    stale_ = true;
    UpdateSummary();
  }
  if (chart_ && chart_->isVisible()) previewTimer_.start();
}

void Planner::RunStarted() {
  // Stays set until RunFinished delivers an outcome. RunEnded reads it to tell a run that broke
  // off from one that was completed.
  runOpen_ = true;
  ForgetCalculation();
}

void Planner::ForgetCalculation() {
  last_.reset();
  lastSummary_.reset();
  rowsArePreview_ = false;
  stale_ = false;
  UpdateSummary();
  UpdateCommands();
}

void Planner::RunFinished(const RunResult& result) {
  runOpen_ = false;
  last_ = result.trajectory;
  lastSummary_ = Summarize(*last_);
  rowsArePreview_ = false;
  stale_ = false;
  UpdateSummary();
  UpdateCommands();
  if (chart_) {
    ShowLastRunInChart();
    // The run now drawn comes from the current inputs, so a preview would only repeat its lines.
    chart_->ClearPreview();
  }
}

// A run that stopped on an error left a partial table and no outcome: the
// chart no longer shows the calculation before it.
void Planner::RunEnded() {
  if (!runOpen_) return;
  runOpen_ = false;
  if (chart_) chart_->ClearRun();
}

void Planner::VariantLoading() {
  ForgetCalculation();
  if (chart_) chart_->ClearRun();
}

// A table the window shows without having calculated it. Printed by the
// inputs: as after a Calculate of them. Not printed by them: as after an
// edit, with the inputs' run as a preview, whose rows the export takes.
void Planner::TableShown(const ShownTableCheck& check) {
  // A preview still waiting belongs to the state before this table; where one is needed, it is run
  // directly at the end.
  previewTimer_.stop();
  ForgetCalculation();
  // ForgetCalculation has reset both flags and the last result, so a check without a run leaves
  // the export disabled.
  if (check.run) {
    last_ = check.run->trajectory;
    lastSummary_ = Summarize(*last_);
  }
  rowsArePreview_ = check.shown && !check.matches && last_.has_value();
  stale_ = check.shown && !check.matches;
  UpdateSummary();
  UpdateCommands();
  if (!chart_) return;
  ShowLastRunInChart();
  chart_->ClearPreview();
  if (stale_ && chart_->isVisible()) RunPreview();
}

// "Fully built at turn 20 · production 12345.67", and the terraforming end.
void Planner::UpdateSummary() {
  // Set before the early return, because a table can be outdated even when there is no summary for
  // it.
  freshnessLabel_->setText(stale_ ? tr("The table no longer matches the inputs (F9 calculates)")
                                  : QString());
  if (!lastSummary_) {
    summaryLabel_->clear();
    return;
  }
  const Summary& summary = *lastSummary_;
  QStringList parts;
  parts << (summary.full_build_turn ? tr("Fully built at turn %1").arg(*summary.full_build_turn)
                                    : tr("Not fully built"));
  parts << tr("production %1").arg(NumberText(summary.total_production));
  if (summary.terraforming_end_turn) {
    parts << tr("terraforming ended at turn %1 (%2)")
                 .arg(*summary.terraforming_end_turn)
                 .arg(FromCp1251(summary.terraforming_end));
  }
  const QString text = parts.join(QString::fromUtf8(" · "));
  summaryLabel_->setText(rowsArePreview_ ? tr("Preview: %1").arg(text) : text);
}

void Planner::UpdateCommands() {
  // Rows that came from a preview count too, so the commands can be enabled while the chart has no
  // run to show.
  menu_->Action(Command::ExportCsv)->setEnabled(last_.has_value());
  menu_->Action(Command::CopyTable)->setEnabled(last_.has_value());
}

// ---- Growth chart -----------------------------------------------------------

GrowthChart* Planner::EnsureChart() {
  if (chart_) return chart_;
  // An error while loading goes to the session's handler and leaves chart_ null, so callers have
  // to test the result.
  RunGuarded(session_.Errors(), [&] { chart_ = LoadChartWindows().growthChart(window_); });
  if (!chart_) return nullptr;
  menu_->ShareShortcutsWith(chart_);
  chart_->showError = session_.Errors();
  const ChartSettings settings = ReadChartSettings(SettingsFile());
  // A size that does not fit on the screen is not restored.
  const QRect screen = chart_->screen()->availableGeometry();
  // Both rectangles start at 0, 0, so only the size is compared and not where the window stands.
  if (PlaceInside({0, 0, settings.width, settings.height}, {0, 0, screen.width(), screen.height()}))
    chart_->resize(settings.width, settings.height);
  chart_->onClosedByPlayer = [this] { menu_->Action(Command::GrowthChart)->setChecked(false); };
  // Asked at the moment of saving, so the name follows the variant then open and not the one for
  // which the chart was created.
  chart_->suggestedFile = [this](const QString& suffix) { return SuggestedFile(suffix); };
  return chart_;
}

void Planner::ToggleGrowthChart() {
  GrowthChart* chart = EnsureChart();
  if (!chart) {
    // The checkable menu entry has already switched itself on by the click, so it is taken back
    // when no chart could be made.
    menu_->Action(Command::GrowthChart)->setChecked(false);
    return;
  }
  if (chart->isVisible()) {
    chart->close();
  } else {
    ShowLastRunInChart();
    chart->show();
    chart->raise();
    // Edits made while the chart was hidden ran no preview, so it is made up for here. When the
    // last run still fits the inputs, its own lines are enough.
    if (stale_ || !last_ || rowsArePreview_) RunPreview();
  }
  menu_->Action(Command::GrowthChart)->setChecked(chart->isVisible());
}

// Expects chart_ to exist. Rows that came from a preview must not be drawn as a run, so the run's
// lines are cleared for them.
void Planner::ShowLastRunInChart() {
  const VariantForm& fields = session_.Form();
  chart_->SetVariant(FromCp1251(fields.Text(Field::Game)),
                     FromCp1251(fields.Text(Field::Planet) + " " + fields.Text(Field::PlanetName)),
                     "Var" + FromCp1251(fields.Text(Field::Variant)));
  if (!last_ || rowsArePreview_) {
    chart_->ClearRun();
    return;
  }
  // The first row decides whether the run was wide, so the trajectory must have at least one row.
  chart_->ShowRun(*last_, *lastSummary_, last_->rows.front().terraforming);
}

// The run of the inputs as they are now, on a copy: the window's memos, marks
// and files stay untouched, and a fault only names itself in the label.
void Planner::RunPreview() {
  if (!chart_ || session_.Running()) return;
  const PlanInput input = session_.CurrentPlanInput();
  try {
    const RunStart start = ReadRunStart(input.request);
    const CompiledSchedule schedule(input.schedule);
    // Drawn before the fault is reported, since ShowPreview sets the label to its plain text. A
    // faulty schedule line still gives a preview; only a thrown error removes the lines.
    chart_->ShowPreview(RunTrajectory(start, schedule), start.terraforming);
    const QString fault = FirstFaultyLine(input.schedule, schedule.MarkedLines());
    if (!fault.isEmpty()) chart_->ShowPreviewFault(fault);
  } catch (const TovraskError& error) {
    chart_->ClearPreview();  // no lines of an earlier keystroke under the fault
    chart_->ShowPreviewFault(ShownCoreMessage(error.what()));
  }
}

void Planner::WindowShown() {
  // A window can be shown many times, for instance after being minimised, but the saved state is
  // applied only the first time.
  if (shownOnce_) return;
  shownOnce_ = true;
  bool open = false;
  // If the settings cannot be read, open keeps its false and the chart stays closed.
  RunGuarded({}, [&] { open = ReadChartSettings(SettingsFile()).open; });
  if (open)
    QTimer::singleShot(0, this, [this] {
      // Tested when the timer fires, because the player may have opened the chart by then and the
      // toggle would close it again.
      if (!chart_ || !chart_->isVisible()) ToggleGrowthChart();
    });
}

IniEntries Planner::WindowsStateEntries() const {
  if (!chart_) return {};  // never used: the settings file stays as it was
  const QSize size = chart_->size();
  // Must be read before the chart is closed along with the program, or it would be stored as not
  // open. WindowShown uses the first value at the next start, EnsureChart the size.
  return ChartSettingsEntries({chart_->isVisible(), size.width(), size.height()});
}

std::string Planner::SettingsFile() const {
  return session_.Context().programDir + kSettingsFileName;
}

// ---- Goal seek ----------------------------------------------------------------

void Planner::GoalSeek() {
  if (!goalSeek_) goalSeek_ = new GoalSeekDialog(window_, session_);
  // Called at each opening, but the dialog takes the turns only the first time.
  goalSeek_->Prepare(SpinValue(session_.Form().Text(Field::Turn)));
  goalSeek_->show();
  goalSeek_->raise();
  goalSeek_->activateWindow();
}

// ---- Compare variants ---------------------------------------------------------

void Planner::CompareVariants() {
  if (!compare_) {
    RunGuarded(session_.Errors(),
               [&] { compare_ = LoadChartWindows().comparison(window_, session_); });
    if (!compare_) return;
    menu_->ShareShortcutsWith(compare_);
  }
  // Filled again on every call, so folders added or changed since the last time are included.
  compare_->Fill(session_.Context().programDir, session_.FolderOptions());
  compare_->show();
  compare_->raise();
}

// ---- Game overview --------------------------------------------------------------

void Planner::GameOverview() {
  if (!game_) {
    RunGuarded(session_.Errors(),
               [&] { game_ = LoadChartWindows().gameWindow(window_, session_); });
    if (!game_) return;
    menu_->ShareShortcutsWith(game_);
  }
  // The game shown in the main window can have changed since the last call, so the folder is
  // passed each time.
  game_->Open(session_.ShownGameFolder(), session_.FolderOptions());
  game_->show();
  game_->raise();
}

// An auto-save into the overview's game reads that game again.
void Planner::CalculationSaved() {
  if (!game_ || !session_.Form().Checked(Option::AutoSave)) return;
  const std::string& saved = session_.Context().variantDir;
  const std::string gameDir = game_->GameDir();
  // True when the saved folder begins with the game's folder. An empty folder would be the
  // beginning of any path, hence the test before it.
  if (!gameDir.empty() && saved.compare(0, gameDir.size(), gameDir) == 0)
    game_->Open(gameDir, session_.FolderOptions());
}

// ---- Export -------------------------------------------------------------------

void Planner::ExportCsv() {
  if (!last_ || session_.Running()) return;
  RunGuarded(session_.Errors(), [&] {
    const std::optional<QString> file = askExportFile(SuggestedFile(".csv"));
    if (!file) return;
    // Inside the guard, so a failed write reaches the player through the session's error handler.
    WriteChosenFile(*file, TrajectoryCsv(*last_));
  });
}

// The report file's name with `suffix`, in the variant's folder when it
// exists, else in the program's folder.
QString Planner::SuggestedFile(const QString& suffix) {
  const AppContext& app = session_.Context();
  std::string name = ReportFileName(session_.Inputs());
  // The length is tested first, because size() - 4 would wrap around for a shorter name.
  // "Report.txt" with the suffix ".csv" becomes "Report.csv"; the chart asks with ".png".
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
    name.resize(name.size() - 4);
  const std::string folder =
      !app.variantDir.empty() && DirectoryExists(app.variantDir) ? app.variantDir : app.programDir;
  return FromCp1251(folder + name) + suffix;
}

std::optional<QString> Planner::AskExportFileInDialog(const QString& suggested) {
  const QString file = QFileDialog::getSaveFileName(
      window_, tr("Export CSV"), suggested, tr("CSV files (*.csv)") + ";;" + tr("All files (*.*)"));
  // Qt returns an empty name when the dialog is cancelled; ExportCsv then writes nothing.
  if (file.isEmpty()) return std::nullopt;
  return file;
}

void Planner::CopyTable() {
  if (!last_) return;
  auto* data = new QMimeData;
  // Offers the table in two forms, tab-separated text and CSV, and the program that pastes picks
  // one.
  data->setText(QString::fromStdString(TabSeparatedTable(*last_)));
  data->setData("text/csv", QByteArray::fromStdString(TrajectoryCsv(*last_)));
  // The clipboard takes ownership of data, so it must not be deleted here.
  QApplication::clipboard()->setMimeData(data);
}

}  // namespace tovrask
