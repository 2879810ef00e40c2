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

Planner::Planner(PlannerHost host, CommandHandlers handlers)
    : QObject(host.window), host_(std::move(host)) {
  handlers[static_cast<int>(Command::ExportCsv)] = [this] { ExportCsv(); };
  handlers[static_cast<int>(Command::CopyTable)] = [this] { CopyTable(); };
  handlers[static_cast<int>(Command::GoalSeek)] = [this] { GoalSeek(); };
  handlers[static_cast<int>(Command::GrowthChart)] = [this] { ToggleGrowthChart(); };
  handlers[static_cast<int>(Command::CompareVariants)] = [this] { CompareVariants(); };
  handlers[static_cast<int>(Command::GameOverview)] = [this] { GameOverview(); };
  menu_ = new MainMenu(host_.window, handlers);
  if (auto* layout = qobject_cast<QBoxLayout*>(host_.window->layout())) layout->setMenuBar(menu_);
  askExportFile = [this](const QString& suggested) { return AskExportFileInDialog(suggested); };
  previewTimer_.setSingleShot(true);
  previewTimer_.setInterval(0);
  connect(&previewTimer_, &QTimer::timeout, this, &Planner::RunPreview);
  runWatch_.setInterval(0);
  connect(&runWatch_, &QTimer::timeout, this, &Planner::WatchRun);
  AttachStatusLabels();
  WatchInputs();
  UpdateCommands();
}

Planner::~Planner() = default;

// The summary and the freshness note follow the stop reason in the status bar.
void Planner::AttachStatusLabels() {
  QLabel* stopReason = host_.stopReason;
  summaryLabel_ = new ElidedLabel;
  summaryLabel_->setObjectName("LabelSummary");
  summaryLabel_->setTextFormat(Qt::PlainText);
  freshnessLabel_ = new ElidedLabel;
  freshnessLabel_->setObjectName("LabelFreshness");
  freshnessLabel_->setTextFormat(Qt::PlainText);
  QPalette palette = freshnessLabel_->palette();
  palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
  freshnessLabel_->setPalette(palette);
  auto* layout =
      stopReason ? qobject_cast<QBoxLayout*>(stopReason->parentWidget()->layout()) : nullptr;
  if (!layout) return;
  const int at = layout->indexOf(stopReason);
  layout->insertSpacing(at + 1, 12);
  layout->insertWidget(at + 2, summaryLabel_);
  layout->insertSpacing(at + 3, 12);
  layout->insertWidget(at + 4, freshnessLabel_);
}

void Planner::WatchInputs() {
  host_.fields->WatchInputs(this, [this] { InputChanged(); });
}

// A change made by a running Calculate (the tidied name, the marked lines, the
// tidied header fields) is part of that calculation, not a new input.
void Planner::InputChanged() {
  if (host_.isRunning()) return;
  if (last_ && !stale_) {
    stale_ = true;
    UpdateSummary();
  }
  if (chart_ && chart_->isVisible()) previewTimer_.start();
}

void Planner::RunStarted() {
  runOpen_ = true;
  runWatch_.start();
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
    chart_->ClearPreview();
  }
}

// A run that stopped on an error left a partial table and no outcome: the
// chart no longer shows the calculation before it.
void Planner::WatchRun() {
  if (host_.isRunning()) return;
  runWatch_.stop();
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
  previewTimer_.stop();
  ForgetCalculation();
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
  menu_->Action(Command::ExportCsv)->setEnabled(last_.has_value());
  menu_->Action(Command::CopyTable)->setEnabled(last_.has_value());
}

// ---- Growth chart -----------------------------------------------------------

GrowthChart* Planner::EnsureChart() {
  if (chart_) return chart_;
  RunGuarded(*host_.showError, [&] { chart_ = LoadChartWindows().growthChart(host_.window); });
  if (!chart_) return nullptr;
  menu_->ShareShortcutsWith(chart_);
  chart_->showError = *host_.showError;
  const ChartSettings settings = ReadChartSettings(SettingsFile());
  // A size that does not fit on the screen is not restored.
  const QRect screen = chart_->screen()->availableGeometry();
  if (PlaceInside({0, 0, settings.width, settings.height}, {0, 0, screen.width(), screen.height()}))
    chart_->resize(settings.width, settings.height);
  chart_->onClosedByPlayer = [this] { menu_->Action(Command::GrowthChart)->setChecked(false); };
  chart_->suggestedFile = [this](const QString& suffix) { return SuggestedFile(suffix); };
  return chart_;
}

void Planner::ToggleGrowthChart() {
  GrowthChart* chart = EnsureChart();
  if (!chart) {
    menu_->Action(Command::GrowthChart)->setChecked(false);
    return;
  }
  if (chart->isVisible()) {
    chart->close();
  } else {
    ShowLastRunInChart();
    chart->show();
    chart->raise();
    if (stale_ || !last_ || rowsArePreview_) RunPreview();
  }
  menu_->Action(Command::GrowthChart)->setChecked(chart->isVisible());
}

void Planner::ShowLastRunInChart() {
  const FormFields& fields = *host_.fields;
  chart_->SetVariant(FromCp1251(fields.Text(Field::Game)),
                     FromCp1251(fields.Text(Field::Planet) + " " + fields.Text(Field::PlanetName)),
                     "Var" + FromCp1251(fields.Text(Field::Variant)));
  if (!last_ || rowsArePreview_) {
    chart_->ClearRun();
    return;
  }
  chart_->ShowRun(*last_, *lastSummary_, last_->rows.front().terraforming);
}

// The run of the inputs as they are now, on a copy: the window's memos, marks
// and files stay untouched, and a fault only names itself in the label.
void Planner::RunPreview() {
  if (!chart_ || host_.isRunning()) return;
  const PlanInput input = CurrentInput();
  try {
    const RunStart start = ReadRunStart(input.request);
    const CompiledSchedule schedule(input.schedule);
    chart_->ShowPreview(RunTrajectory(start, schedule), start.terraforming);
    const QString fault = FirstFaultyLine(input.schedule, schedule.MarkedLines());
    if (!fault.isEmpty()) chart_->ShowPreviewFault(fault);
  } catch (const TovraskError& error) {
    chart_->ClearPreview();  // no lines of an earlier keystroke under the fault
    chart_->ShowPreviewFault(ShownCoreMessage(error.what()));
  }
}

void Planner::WindowShown() {
  if (shownOnce_) return;
  shownOnce_ = true;
  bool open = false;
  RunGuarded({}, [&] { open = ReadChartSettings(SettingsFile()).open; });
  if (open)
    QTimer::singleShot(0, this, [this] {
      if (!chart_ || !chart_->isVisible()) ToggleGrowthChart();
    });
}

IniEntries Planner::WindowsStateEntries() const {
  if (!chart_) return {};  // never used: the settings file stays as it was
  const QSize size = chart_->size();
  return ChartSettingsEntries({chart_->isVisible(), size.width(), size.height()});
}

std::string Planner::SettingsFile() const {
  return host_.context->programDir + kSettingsFileName;
}

// The inputs as the widgets hold them now, copied.
PlanInput Planner::CurrentInput() const {
  return PlanInputOf(host_.fields->Gather(), host_.context->maxSizePlanet,
                     host_.environment->decimalSeparator);
}

// ---- Goal seek ----------------------------------------------------------------

void Planner::GoalSeek() {
  if (!goalSeek_) {
    goalSeek_ = new GoalSeekDialog(host_.window);
    goalSeek_->takeInput = [this] { return CurrentInput(); };
    goalSeek_->addOrder = [this](const std::string& order) {
      if (host_.isRunning()) return;
      host_.fields->List(Memo::Schedule).Append(order);
      host_.calculate();
    };
  }
  goalSeek_->Prepare(SpinValue(host_.fields->Text(Field::Turn)));
  goalSeek_->show();
  goalSeek_->raise();
  goalSeek_->activateWindow();
}

// ---- Compare variants ---------------------------------------------------------

void Planner::CompareVariants() {
  if (!compare_) {
    RunGuarded(*host_.showError, [&] { compare_ = LoadChartWindows().comparison(host_.window); });
    if (!compare_) return;
    menu_->ShareShortcutsWith(compare_);
    compare_->onVariantChosen = [this](const std::string& folder) {
      host_.loadVariantFolder(FromCp1251(folder));
    };
  }
  compare_->Fill(host_.context->programDir, FolderOptions());
  compare_->show();
  compare_->raise();
}

CompareOptions Planner::FolderOptions() const {
  CompareOptions options;
  options.decimalSeparator = host_.environment->decimalSeparator;
  options.maxSizePlanet = host_.context->maxSizePlanet;
  return options;
}

// ---- Game overview --------------------------------------------------------------

void Planner::GameOverview() {
  if (!game_) {
    RunGuarded(*host_.showError, [&] { game_ = LoadChartWindows().gameWindow(host_.window); });
    if (!game_) return;
    menu_->ShareShortcutsWith(game_);
    game_->showError = *host_.showError;
    game_->onVariantChosen = [this](const std::string& folder) {
      host_.loadVariantFolder(FromCp1251(folder));
    };
    game_->shownPlanet = [this] { return ShownPlanetOf(game_->GameDir()); };
    game_->addOrder = [this](const std::string& order) {
      if (host_.isRunning()) return;
      host_.fields->List(Memo::Schedule).Append(order);
      host_.calculate();
    };
  }
  game_->Open(GameFolderOf(host_.fields->Gather(), host_.context->programDir), FolderOptions());
  game_->show();
  game_->raise();
}

std::optional<std::string> Planner::ShownPlanetOf(const std::string& gameDir) {
  const SavedVariant shown = host_.fields->Gather();
  if (GameFolderOf(shown, host_.context->programDir) != gameDir) return std::nullopt;
  return PlanetFolderName(shown);
}

// An auto-save into the overview's game reads that game again.
void Planner::CalculationSaved() {
  if (!game_ || !host_.fields->Checked(Option::AutoSave)) return;
  const std::string& saved = host_.context->variantDir;
  const std::string gameDir = game_->GameDir();
  if (!gameDir.empty() && saved.compare(0, gameDir.size(), gameDir) == 0)
    game_->Open(gameDir, FolderOptions());
}

// ---- Export -------------------------------------------------------------------

void Planner::ExportCsv() {
  if (!last_ || host_.isRunning()) return;
  RunGuarded(*host_.showError, [&] {
    const std::optional<QString> file = askExportFile(SuggestedFile(".csv"));
    if (!file) return;
    WriteChosenFile(*file, TrajectoryCsv(*last_));
  });
}

// The report file's name with `suffix`, in the variant's folder when it
// exists, else in the program's folder.
QString Planner::SuggestedFile(const QString& suffix) {
  const AppContext& app = *host_.context;
  std::string name = ReportFileName(host_.fields->Gather());
  if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0)
    name.resize(name.size() - 4);
  const std::string folder =
      !app.variantDir.empty() && DirectoryExists(app.variantDir) ? app.variantDir : app.programDir;
  return FromCp1251(folder + name) + suffix;
}

std::optional<QString> Planner::AskExportFileInDialog(const QString& suggested) {
  const QString file =
      QFileDialog::getSaveFileName(host_.window, tr("Export CSV"), suggested,
                                   tr("CSV files (*.csv)") + ";;" + tr("All files (*.*)"));
  if (file.isEmpty()) return std::nullopt;
  return file;
}

void Planner::CopyTable() {
  if (!last_) return;
  auto* data = new QMimeData;
  data->setText(QString::fromStdString(TabSeparatedTable(*last_)));
  data->setData("text/csv", QByteArray::fromStdString(TrajectoryCsv(*last_)));
  QApplication::clipboard()->setMimeData(data);
}

}  // namespace tovrask
