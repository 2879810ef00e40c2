#include "ui/game/game_overview_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPromise>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <climits>

#include "ui/charts/chart_image.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/elided_label.h"
#include "ui/common/handler_guard.h"
#include "ui/common/translations.h"
#include "ui/game/game_chart.h"

namespace tovrask {

namespace {

enum Tab { PlanetsTab, ChartTab, ShippingTab, DestinationTab };

constexpr int kRowsMeasured = 40;

// The game's name: its folder's without the leading '!'.
QString GameName(const std::string& gameDir) {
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
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(progress_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_, 1);
  layout->addLayout(bottom);
  askImageFile = [this](const QString& suggested) { return AskChartImageFile(this, suggested); };
  connect(&watcher_, &QFutureWatcher<SharedShown>::progressValueChanged, this, [this](int value) {
    progress_->setMaximum(watcher_.progressMaximum());
    progress_->setValue(value);
    status_->setText(tr("Reading the game: %1 of %2 planets").arg(value).arg(progress_->maximum()));
  });
  connect(&watcher_, &QFutureWatcher<SharedShown>::finished, this, &GameOverviewWindow::TakeShown);
  connect(tabs_, &QTabWidget::currentChanged, this, &GameOverviewWindow::DrawChartWhenShown);
  resize(1100, 700);
}

GameOverviewWindow::~GameOverviewWindow() {
  watcher_.waitForFinished();
}

QWidget* GameOverviewWindow::BuildPlanetsTab() {
  auto* tab = new QWidget(this);
  model_ = new GamePlanetsModel(this);
  sorted_ = new GamePlanetsSorter(this);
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

  commonTurn_ = new QSpinBox(tab);
  commonTurn_->setObjectName("GameCommonTurn");
  commonTurn_->setRange(INT_MIN, INT_MAX);
  commonTurn_->setValue(INT_MIN);
  commonTurn_->setSpecialValueText(tr("largest last turn"));
  commonTurn_->setKeyboardTracking(false);
  connect(commonTurn_, &QSpinBox::valueChanged, this, &GameOverviewWindow::OnCommonTurnEdited);

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(tr("Common turn N:"), tab));
  controls->addWidget(commonTurn_);
  controls->addStretch(1);
  auto* layout = new QVBoxLayout(tab);
  layout->addLayout(controls);
  layout->addWidget(table_, 1);
  return tab;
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
  if (gameDir != gameDir_) {
    chosenUntil_.reset();
    settingTurn_ = true;
    commonTurn_->setValue(commonTurn_->minimum());
    settingTurn_ = false;
  }
  gameDir_ = gameDir;
  options_ = options;
  setWindowTitle(tr("Game overview: %1").arg(GameName(gameDir)));
  Read(true);
}

// One worker at a time: a wish made while it works waits for its end.
void GameOverviewWindow::Read(bool full) {
  if (watcher_.isRunning()) {
    pending_ = true;
    pendingFull_ = pendingFull_ || full;
    return;
  }
  reading_ = true;
  progress_->setRange(0, 0);
  progress_->show();
  if (!full && shown_->planets && shown_->gameDir == gameDir_) {
    watcher_.setFuture(QtConcurrent::run([shown = shown_, until = chosenUntil_]() -> SharedShown {
      return std::make_shared<const GameShown>(Resummarized(*shown, until));
    }));
    return;
  }
  status_->setText(tr("Reading the game…"));
  const unsigned workers = WorkerThreads();
  watcher_.setFuture(
      QtConcurrent::run([dir = gameDir_, options = options_, until = chosenUntil_, workers,
                         starting = readStarting](QPromise<SharedShown>& promise) {
        if (starting) starting();
        promise.addResult(std::make_shared<const GameShown>(ReadGameShown(
            dir, options, until, workers, [&promise](std::size_t done, std::size_t total) {
              promise.setProgressRange(0, int(total));
              promise.setProgressValue(int(done));
            })));
      }));
}

void GameOverviewWindow::WaitUntilRead() {
  while (Reading()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void GameOverviewWindow::TakeShown() {
  if (watcher_.future().resultCount() == 0) return;
  shown_ = watcher_.result();
  reading_ = pending_;
  if (pending_) {  // superseded: the newer wish is worked out at once
    const bool full = pendingFull_;
    pending_ = pendingFull_ = false;
    Read(full);
    return;
  }
  progress_->hide();
  model_->Show(shown_);
  FitColumns();
  shipping_->Show(shown_);
  chartStale_ = true;
  DrawChartWhenShown();
  destinations_->SetGame(shown_->planets, shown_->overview.turns);
  chosenUntil_ = shown_->chosenUntil;  // an N before the game's start gave way to the default
  if (shown_->overview.turns && !chosenUntil_) {
    settingTurn_ = true;
    commonTurn_->setValue(
        shown_->overview.turns->until);  // the default N; the player may change it
    settingTurn_ = false;
  }
  ShowStatus();
}

void GameOverviewWindow::ShowStatus() {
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
  if (!chartStale_ || tabs_->currentIndex() != ChartTab) return;
  chartStale_ = false;
  chartDrawing_->Draw(shown_);
}

void GameOverviewWindow::CopyShippingList() {
  QApplication::clipboard()->setText(FromCp1251(ShippingListTable(shown_->shipping)));
}

void GameOverviewWindow::SaveImage() {
  RunGuarded(session_.Errors(), [&] {
    const std::optional<QString> file = askImageFile(FromCp1251(gameDir_) + "Game.png");
    chartDrawing_->DrawAllNow();
    if (file) SaveChartImage(chartView_, windowTitle(), *file);
  });
}

void GameOverviewWindow::OnCommonTurnEdited(int value) {
  if (settingTurn_) return;
  chosenUntil_ =
      value == commonTurn_->minimum() ? std::nullopt : std::optional<std::int32_t>(value);
  Read(false);
}

void GameOverviewWindow::OnVariantChosen(const std::string& planet, const std::string& variant) {
  RunGuarded(session_.Errors(), [&] { SaveChoice(gameDir_, planet, variant); });
  Read(true);
}

void GameOverviewWindow::OnRowActivated(const QModelIndex& index) {
  if (!index.isValid() || index.column() == GamePlanetsModel::Variant) return;
  const int row = sorted_->mapToSource(index).row();
  if (model_->IsTotal(row)) return;
  const PlanetFolder& folder = shown_->folders[static_cast<std::size_t>(row)];
  if (folder.chosen.empty()) return;
  session_.LoadFolder(FromCp1251(gameDir_ + folder.name + "/" + folder.chosen + "/"));
}

}  // namespace tovrask
