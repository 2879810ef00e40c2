/*
 * Shows one game in several tabs, all fed from a single shared GameShown. Opening a game, editing
 * N and choosing a variant each end in Read, which starts a worker or, while one runs, notes the
 * wish as pending. TakeShown receives the result on success and failure alike, and either starts
 * the pending work or refreshes the tabs, the turn box and the status line. The chart is only
 * marked stale there and is drawn once its tab is current. Code that sets the turn box itself
 * raises settingTurn_, so that the change is not taken for the player's.
 */
#include "ui/game/game_overview_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>
#include <climits>

#include "ui/charts/chart_image.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/elided_label.h"
#include "ui/common/handler_guard.h"
#include "ui/common/translations.h"
#include "ui/game/game_chart.h"

namespace tovrask {

namespace {

// The values are tab positions and must follow the order of the addTab calls in the constructor:
// DrawChartWhenShown compares ChartTab with the current index.
enum Tab { PlanetsTab, ChartTab, ShippingTab, DestinationTab };

constexpr int kRowsMeasured = 40;

// The game's name: its folder's without the leading '!'.
QString GameName(const std::string& gameDir) {
  // The path is expected to end in a slash, which is cut first: "C:/Games/!Alpha/" becomes
  // "C:/Games/!Alpha", then "!Alpha", then "Alpha". Without any other slash, rfind gives npos,
  // npos + 1 wraps to 0 and the whole text is kept.
  std::string name = gameDir.substr(0, gameDir.size() - 1);
  name = name.substr(name.rfind('/') + 1);
  if (!name.empty() && name[0] == '!') name.erase(0, 1);
  return FromCp1251(name);
}

using SharedShown = std::shared_ptr<const GameShown>;

}  // namespace

GameOverviewWindow::GameOverviewWindow(QWidget* parent, VariantSession& session)
    : GameWindow(parent, Qt::Window), session_(session) {
  setObjectName("GameOverview");
  setWindowTitle(tr("Game overview"));
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName("GameOverviewTabs");
  tabs_->addTab(BuildPlanetsTab(), tr("Planets"));
  tabs_->addTab(BuildChartTab(), tr("Chart"));
  tabs_->addTab(BuildShippingTab(), tr("Shipping list"));
  destinations_ = new CargoDestinationPanel(this, session_, gameDir_);
  tabs_->addTab(destinations_, tr("Where to send"));
  status_ = new ElidedLabel(this);
  status_->setObjectName("GameOverviewStatus");
  progress_ = new QProgressBar(this);
  progress_->setObjectName("GameOverviewProgress");
  // Shown and hidden in its place: the window is not laid out again for it.
  QSizePolicy keepPlace = progress_->sizePolicy();
  keepPlace.setRetainSizeWhenHidden(true);
  progress_->setSizePolicy(keepPlace);
  progress_->hide();
  work_ = new BackgroundWork(progress_, this);
  work_->progressed = [this](std::size_t done, std::size_t total) {
    status_->setText(tr("Reading the game: %1 of %2 planets").arg(done).arg(total));
  };
  // A failure takes the same way as a result, so a pending wish is still worked out and the tabs
  // are emptied of the game before.
  work_->failed = [this](const QString& message) { TakeShown(nullptr, message); };
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(progress_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(BuildCommonTurn());
  layout->addWidget(tabs_, 1);
  layout->addLayout(bottom);
  askImageFile = [this](const QString& suggested) { return AskChartImageFile(this, suggested); };
  // Draws a chart that went stale while another tab was in front.
  connect(tabs_, &QTabWidget::currentChanged, this, &GameOverviewWindow::DrawChartWhenShown);
  resize(1100, 700);
}

GameOverviewWindow::~GameOverviewWindow() = default;  // the work waits for its worker

QWidget* GameOverviewWindow::BuildPlanetsTab() {
  auto* tab = new QWidget(this);
  model_ = new GamePlanetsModel(this);
  sorted_ = new GamePlanetsSorter(this);
  // The table sees the sorter's rows, not the model's; a row taken from the view has to be mapped
  // back before it indexes the game's folders, as OnRowActivated does.
  sorted_->setSourceModel(model_);
  sorted_->setSortRole(GamePlanetsModel::kSortRole);
  table_ = new QTableView(tab);
  table_->setObjectName("GamePlanetsTable");
  table_->setModel(sorted_);
  table_->setItemDelegateForColumn(GamePlanetsModel::Variant, new VariantChoiceDelegate(table_));
  table_->setSortingEnabled(true);
  table_->sortByColumn(GamePlanetsModel::Planet, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A click on the variant opens its drop-down; a double click elsewhere loads.
  table_->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::CurrentChanged);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  // Columns fit the first rows' texts, not every row's: a game of many planets
  // is laid out at once.
  table_->horizontalHeader()->setResizeContentsPrecision(kRowsMeasured);
  connect(model_, &GamePlanetsModel::variantChosen, this, &GameOverviewWindow::OnVariantChosen);
  connect(table_, &QTableView::doubleClicked, this, &GameOverviewWindow::OnRowActivated);
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(table_, 1);
  return tab;
}

// The one N of every tab.
QLayout* GameOverviewWindow::BuildCommonTurn() {
  commonTurn_ = new QSpinBox(this);
  commonTurn_->setObjectName("GameCommonTurn");
  // The lowest int is reserved to mean that no N is chosen: the box shows the special text at its
  // minimum, and OnCommonTurnEdited turns that value into an empty optional. Other values,
  // negative ones included, are turns.
  commonTurn_->setRange(INT_MIN, INT_MAX);
  commonTurn_->setValue(INT_MIN);
  commonTurn_->setSpecialValueText(tr("largest last turn"));
  // Without this, typing 125 would report 1, 12 and 125 and ask for a summary each time.
  commonTurn_->setKeyboardTracking(false);
  // Connected after the first setValue, so building the window starts no read.
  connect(commonTurn_, &QSpinBox::valueChanged, this, &GameOverviewWindow::OnCommonTurnEdited);
  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(tr("Common turn N:"), this));
  controls->addWidget(commonTurn_);
  controls->addStretch(1);
  return controls;
}

QWidget* GameOverviewWindow::BuildChartTab() {
  auto* tab = new QWidget(this);
  auto* chart = new QChart;
  chart->setObjectName("GameChart");
  chart->legend()->setAlignment(Qt::AlignRight);
  chartView_ = new QChartView(chart, tab);
  chartDrawing_ = new GameChartDrawing(chartView_, this);
  chartView_->setObjectName("GameChartView");
  chartView_->setRenderHint(QPainter::Antialiasing, true);
  auto* save = new QPushButton(tr("Save image…"), tab);
  save->setObjectName("GameSaveImageButton");
  connect(save, &QPushButton::clicked, this, &GameOverviewWindow::SaveImage);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(save);
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(chartView_, 1);
  layout->addLayout(buttons);
  return tab;
}

QWidget* GameOverviewWindow::BuildShippingTab() {
  auto* tab = new QWidget(this);
  shipping_ = new ShippingListModel(this);
  shippingView_ = new QTableView(tab);
  shippingView_->setObjectName("GameShippingList");
  shippingView_->setModel(shipping_);
  shippingView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  shippingView_->setSelectionBehavior(QAbstractItemView::SelectRows);
  shippingView_->verticalHeader()->hide();
  shippingView_->horizontalHeader()->setDefaultSectionSize(150);
  shippingView_->horizontalHeader()->setStretchLastSection(true);
  auto* copy = new QPushButton(tr("Copy list"), tab);
  copy->setObjectName("GameCopyShippingList");
  connect(copy, &QPushButton::clicked, this, &GameOverviewWindow::CopyShippingList);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(copy);
  auto* layout = new QVBoxLayout(tab);
  layout->addWidget(shippingView_, 1);
  layout->addLayout(buttons);
  return tab;
}

void GameOverviewWindow::Open(const std::string& gameDir, const CompareOptions& options) {
  // A chosen N belongs to its game: opening another game drops it, while opening the same one
  // again keeps it.
  if (gameDir != gameDir_) {
    chosenUntil_.reset();
    // setValue emits valueChanged at once; unguarded, it would start a summary of the previous
    // game, as gameDir_ is not yet changed.
    settingTurn_ = true;
    commonTurn_->setValue(commonTurn_->minimum());
    settingTurn_ = false;
  }
  // Set before Read, which copies the folder, the options and N into the worker's task.
  gameDir_ = gameDir;
  options_ = options;
  setWindowTitle(tr("Game overview: %1").arg(GameName(gameDir)));
  Read(true);
}

// One worker at a time: a wish made while it works waits for its end.
void GameOverviewWindow::Read(bool full) {
  if (work_->Running()) {
    pending_ = true;
    // Wishes merge into one, and a full read is never weakened: a variant choice followed by an
    // edit of N still reads the folder. The folder, options and N are taken when the merged work
    // starts, so the latest ones count.
    pendingFull_ = pendingFull_ || full;
    return;
  }
  reading_ = true;
  auto take = [this](SharedShown shown) { TakeShown(std::move(shown)); };
  work_->starting = readStarting;
  // The runs in memory serve only if they belong to this game and the last work succeeded.
  // Otherwise, as before the first read, when planets is null, a wish for a summary becomes a full
  // read.
  if (!full && shown_->planets && shown_->gameDir == gameDir_ && shown_->error.empty() &&
      failure_.isEmpty()) {
    // The task holds its own reference to the GameShown, so the runs stay alive even if shown_ is
    // replaced.
    work_->Start(
        [shown = shown_, until = chosenUntil_](const GameProgress&) {
          return std::make_shared<const GameShown>(Resummarized(*shown, until));
        },
        take);
    return;
  }
  status_->setText(tr("Reading the game…"));
  // The task captures copies and no window members, so later edits on the window's thread cannot
  // change what the worker reads.
  work_->Start(
      [dir = gameDir_, options = options_, until = chosenUntil_,
       workers = WorkerThreads()](const GameProgress& progress) {
        return std::make_shared<const GameShown>(
            ReadGameShown(dir, options, until, workers, progress));
      },
      take);
}

// Results arrive through the event loop, so events must be processed while waiting. Reading() also
// stays true across a superseding work, so this returns only after the last one is shown.
void GameOverviewWindow::WaitUntilRead() {
  while (Reading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// A failed work (no `shown`) leaves an empty game: no planets, no turns, no N.
void GameOverviewWindow::TakeShown(SharedShown shown, const QString& failure) {
  if (!shown) {
    auto empty = std::make_shared<GameShown>();
    empty->gameDir = gameDir_;
    empty->planets = std::make_shared<const std::vector<GamePlanet>>();
    shown = std::move(empty);
  }
  // Stored even when superseded, because a pending summary starts from it: if N is edited during a
  // full read, the runs just read are summarized again without reading the folder.
  shown_ = std::move(shown);
  failure_ = failure;
  reading_ = pending_;
  if (pending_) {  // superseded: the newer wish is worked out at once
    // The flags are copied and cleared before Read, which may set them again.
    const bool full = pendingFull_;
    pending_ = pendingFull_ = false;
    Read(full);
    return;
  }
  model_->Show(shown_);
  FitColumns();
  shipping_->Show(shown_);
  // Marked before the call, which draws at once if the chart's tab is in front and otherwise
  // leaves the mark for the next tab change.
  chartStale_ = true;
  DrawChartWhenShown();
  // An N before the game's start gave way to the default; a game that could not
  // be read keeps no N.
  chosenUntil_ = shown_->overview.turns ? shown_->chosenUntil : std::nullopt;
  ShowCommonTurn();
  destinations_->SetGame(*shown_);
  ShowStatus();
}

// The N the game is shown up to: the player's, or the default when the player
// chose none; the default's text when no planet has a run.
void GameOverviewWindow::ShowCommonTurn() {
  if (chosenUntil_) return;  // the box shows it as the player typed it
  // Keeps the default from being taken for a chosen N, which would also start another summary.
  settingTurn_ = true;
  commonTurn_->setValue(shown_->overview.turns ? shown_->overview.turns->until
                                               : commonTurn_->minimum());
  settingTurn_ = false;
}

void GameOverviewWindow::ShowStatus() {
  // Tested first: a failed work leaves a game without error text or turns, which would otherwise
  // be reported as a game without runs.
  if (!failure_.isEmpty()) {
    status_->setText(failure_);
    return;
  }
  if (!shown_->error.empty()) {
    status_->setText(ShownCoreMessage(shown_->error));
    return;
  }
  if (!shown_->overview.turns) {
    status_->setText(tr("No planet of this game has a run"));
    return;
  }
  status_->setText(tr("%n planet(s), turns %1 to %2", nullptr, int(shown_->folders.size()))
                       .arg(shown_->overview.turns->start)
                       .arg(shown_->overview.turns->until));
}

void GameOverviewWindow::FitColumns() {
  table_->resizeColumnsToContents();
  QHeaderView* header = table_->horizontalHeader();
  const int variant = GamePlanetsModel::Variant;
  header->resizeSection(variant, header->sectionSize(variant) + 24);  // room for the arrow
}

// The chart of the game shown, drawn while its tab is the one shown.
void GameOverviewWindow::DrawChartWhenShown() {
  // Each result is drawn at most once, and skipped if replaced unseen: after three edits of N on
  // the planets tab, only the last result is drawn when the chart's tab is opened.
  if (!chartStale_ || tabs_->currentIndex() != ChartTab) return;
  chartStale_ = false;
  chartDrawing_->Draw(shown_);
}

void GameOverviewWindow::CopyShippingList() {
  // The core's text is in Windows-1251, while the clipboard takes a QString.
  QApplication::clipboard()->setText(FromCp1251(ShippingListTable(shown_->shipping)));
}

void GameOverviewWindow::SaveImage() {
  RunGuarded(session_.Errors(), [&] {
    const std::optional<QString> file = askImageFile(FromCp1251(gameDir_) + "Game.png");
    // Draw spreads the layers over turns of the event loop and may still be under way, so this
    // comes before the view is saved.
    chartDrawing_->DrawAllNow();
    // Without a chosen file nothing is written.
    if (file) SaveChartImage(chartView_, windowTitle(), *file);
  });
}

void GameOverviewWindow::OnCommonTurnEdited(int value) {
  if (settingTurn_) return;
  chosenUntil_ =
      value == commonTurn_->minimum() ? std::nullopt : std::optional<std::int32_t>(value);
  // A new N needs no files, only another summary of the runs already read, if Read finds them
  // usable.
  Read(false);
}

void GameOverviewWindow::OnVariantChosen(const std::string& planet, const std::string& variant) {
  RunGuarded(session_.Errors(), [&] { SaveChoice(gameDir_, planet, variant); });
  // Must follow the save, since the new choice reaches the table only by reading the game again.
  Read(true);
}

void GameOverviewWindow::OnRowActivated(const QModelIndex& index) {
  // The variant column has its own drop-down, so a double click there does not load.
  if (!index.isValid() || index.column() == GamePlanetsModel::Variant) return;
  const int row = sorted_->mapToSource(index).row();
  // The total's row has no planet folder and must be ruled out before the row is used as an index.
  if (model_->IsTotal(row)) return;
  const PlanetFolder& folder = shown_->folders[static_cast<std::size_t>(row)];
  if (folder.chosen.empty()) return;
  // With the folder "C:/G/!Alpha/", planet "Earth" and variant "v2", this loads
  // "C:/G/!Alpha/Earth/v2/"; gameDir_ brings its own trailing slash.
  session_.LoadFolder(FromCp1251(gameDir_ + folder.name + "/" + folder.chosen + "/"));
}

}  // namespace tovrask
