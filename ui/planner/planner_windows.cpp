#include "ui/planner/planner_windows.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMimeData>
#include <QScreen>
#include <algorithm>
#include <utility>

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

// The narrowest chart whose title, axes and labels read whole, and the
// splitter between a dock and the inputs.
constexpr int kReadableDockWidth = 480;
constexpr int kDockSeparator = 6;

constexpr Qt::DockWidgetArea kAreas[] = {Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea,
                                         Qt::TopDockWidgetArea, Qt::BottomDockWidgetArea};

ChartSide SideOf(Qt::DockWidgetArea area) {
  for (int side = 0; side < 4; ++side)
    if (kAreas[side] == area) return static_cast<ChartSide>(side);
  return ChartSide::Right;
}

}  // namespace

PlannerWindows::PlannerWindows(QWidget* window, QMainWindow& dockHost, MainMenu& menu,
                               VariantSession& session, const StatusNotes& notes)
    : QObject(window),
      window_(window),
      dockHost_(dockHost),
      menu_(menu),
      session_(session),
      notes_(notes) {
  askExportFile = [this](const QString& suggested) { return AskExportFileInDialog(suggested); };
  previewTimer_.setSingleShot(true);
  previewTimer_.setInterval(0);
  connect(&previewTimer_, &QTimer::timeout, this, &PlannerWindows::RunPreview);
  ListenToSession();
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
  chart_->suggestedFile = [this](const QString& suffix) { return SuggestedFile(suffix); };
  // The chart is no window of its own: its dock's title is its title.
  dock_ = new QDockWidget(chart_->windowTitle(), &dockHost_);
  dock_->setObjectName("GrowthChartDock");
  chart_->setParent(dock_, Qt::Widget);
  dock_->setWidget(chart_);
  connect(chart_, &QWidget::windowTitleChanged, dock_, &QWidget::setWindowTitle);
  dock_->installEventFilter(this);  // its close button unchecks the menu's entry
  dock_->hide();
  PlaceChartDock(ReadChartSettings(session_.SettingsFile()));
  return chart_;
}

void PlannerWindows::PlaceChartDock(const ChartSettings& settings) {
  dockHost_.addDockWidget(kAreas[static_cast<int>(settings.side)], dock_);
  dock_->hide();
  if (!settings.floating) {
    dockedSize_ = settings;
    return;
  }
  dock_->setFloating(true);
  // A place that does not fit on the screen gives the first start's size.
  const ChartSettings first;
  const WindowRect place =
      PlaceOnScreen(*dock_, {settings.left, settings.top, settings.width, settings.height})
          .value_or(WindowRect{settings.left, settings.top, first.width, first.height});
  dock_->move(place.left, place.top);
  dock_->resize(place.width, place.height);
}

// A docked chart takes its side's width (or height) as it was left; the
// main window's layout gives it that once the dock is shown.
void PlannerWindows::SizeDockedChart() {
  if (!dockedSize_) return;
  const ChartSettings size = *std::exchange(dockedSize_, std::nullopt);
  const bool across = size.side == ChartSide::Left || size.side == ChartSide::Right;
  const int side = across ? size.width : size.height;
  dockHost_.resizeDocks({dock_}, {across && !size.sized ? FirstDockWidth(side) : side},
                        across ? Qt::Horizontal : Qt::Vertical);
}

// The chart docked beside the inputs for the first time takes `wanted` where
// the window has that much beside the inputs' own width. A window that is not
// maximized and leaves less than a readable chart grows, as far as the screen
// lets it, to give the chart that much; the inputs keep their width.
int PlannerWindows::FirstDockWidth(int wanted) {
  const int inputs = dockHost_.centralWidget()->minimumSizeHint().width();
  const int room = dockHost_.width() - inputs - kDockSeparator;
  const int readable = std::min(wanted, kReadableDockWidth);
  if (room >= readable || window_->isMaximized() || window_->isFullScreen())
    return std::min(wanted, std::max(room, 0));
  const QScreen* screen = window_->screen();
  if (!screen) return readable;
  const QRect available = screen->availableGeometry();
  const QRect frame = window_->frameGeometry();
  const int grow = std::max(0, std::min(readable - room, available.width() - frame.width()));
  const int left = std::max(available.left(),
                            std::min(frame.left(), available.right() + 1 - frame.width() - grow));
  window_->move(left, frame.top());
  window_->resize(window_->width() + grow, window_->height());
  QCoreApplication::sendPostedEvents(window_, QEvent::LayoutRequest);
  return room + grow;
}

bool PlannerWindows::eventFilter(QObject* watched, QEvent* event) {
  if (watched == dock_ && event->type() == QEvent::Close)
    menu_.Action(Command::GrowthChart)->setChecked(false);
  return QObject::eventFilter(watched, event);
}

void PlannerWindows::ToggleGrowthChart() {
  GrowthChart* chart = EnsureChart();
  if (!chart) {
    menu_.Action(Command::GrowthChart)->setChecked(false);
    return;
  }
  if (dock_->isVisible()) {
    dock_->close();
  } else {
    ShowLastRunInChart();
    dock_->show();
    if (dock_->isFloating()) KeepInsideScreen(*dock_);
    dock_->raise();
    SizeDockedChart();
    if (notes_.Stale() || !notes_.HasCalculation() || notes_.RowsArePreview()) RunPreview();
  }
  menu_.Action(Command::GrowthChart)->setChecked(dock_->isVisible());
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
    const RunStart start = ReadRunStart(input.request);
    const CompiledSchedule schedule(input.schedule);
    chart_->ShowPreview(RunTrajectory(start, schedule), start.terraforming);
    const QString fault = FirstFaultyLine(input.schedule, schedule.MarkedLines());
    if (!fault.isEmpty()) chart_->ShowPreviewFault(fault);
  } catch (const TovraskError& error) {
    chart_->ClearPreview();  // no lines of an earlier keystroke under the fault
    // "Pop: '1,5e3x' is not a valid floating point value": the field named.
    const std::optional<Field> field = session_.FaultyField();
    const QString name = field ? QString(NumberFieldName(*field)) + ": " : QString();
    chart_->ShowPreviewFault(name + ShownCoreMessage(error.what()));
  }
}

void PlannerWindows::WindowShown() {
  if (shownOnce_) return;
  shownOnce_ = true;
  bool open = false;
  RunGuarded({}, [&] { open = ReadChartSettings(session_.SettingsFile()).open; });
  if (open)
    QTimer::singleShot(0, this, [this] {
      if (!dock_ || !dock_->isVisible()) ToggleGrowthChart();
    });
}

IniEntries PlannerWindows::WindowsStateEntries() const {
  if (!chart_) return {};  // never used: the settings file stays as it was
  return ChartSettingsEntries({.open = dock_->isVisibleTo(window_),
                               .width = dock_->width(),
                               .height = dock_->height(),
                               .side = SideOf(dockHost_.dockWidgetArea(dock_)),
                               .floating = dock_->isFloating(),
                               .left = dock_->x(),
                               .top = dock_->y()});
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
