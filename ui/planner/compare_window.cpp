/*
 * Fills a sortable table of variant runs from a background worker and charts the selected rows
 * together. Fill() stops a running worker, empties the model and starts ListAndRun(); the watcher
 * then brings the batches to TakeResults() and the end of the run to Filled() through the window's
 * event loop, so the worker never touches the model. The spin box and the model's common turn feed
 * each other, with settingTurn_ and turnChosen_ telling a shown default from the player's choice.
 * Table positions are mapped through the sorter before the model is asked for a run.
 */
#include "ui/planner/compare_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineSeries>
#include <QPromise>
#include <QSplitter>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <climits>

#include "ui/charts/chart_quantity.h"
#include "ui/common/cp1251_input.h"

namespace tovrask {

namespace {

constexpr std::size_t kRowsPerDelivery = 40;

// The worker: lists the folders, then runs them, handing over the rows every
// few folders and reporting how many are done.
void ListAndRun(QPromise<std::vector<VariantRun>>& promise, const std::string& programDir,
                const CompareOptions& options) {
  const std::vector<ListedFolder> folders = ListVariantFolders(programDir);
  promise.setProgressRange(0, static_cast<int>(folders.size()));
  std::vector<VariantRun> batch;
  for (std::size_t i = 0; i < folders.size(); ++i) {
    // Cancelling takes effect between folders, so whoever waits for the worker waits for the
    // folder being run to finish.
    if (promise.isCanceled()) return;
    batch.push_back(RunVariantFolder(folders[i], options));
    // The last folder also closes a batch, however small: 100 folders arrive as 40, 40 and 20
    // rows.
    if (batch.size() == kRowsPerDelivery || i + 1 == folders.size()) {
      promise.addResult(std::move(batch));
      // A moved-from vector has no guaranteed content, so it is emptied before it is filled again.
      batch.clear();
      promise.setProgressValue(static_cast<int>(i + 1));
    }
  }
}

QString RowLabel(const FolderSummary& row) {
  return FromCp1251(row.game) + " / " + FromCp1251(row.planet) + " " + FromCp1251(row.name) +
         " / Var" + FromCp1251(row.variant);
}

}  // namespace

CompareWindow::CompareWindow(QWidget* parent, VariantSession& session)
    : VariantComparison(parent, Qt::Window), session_(session) {
  setObjectName("CompareVariants");
  setWindowTitle(tr("Compare variants"));
  BuildControls();
  connect(&watcher_, &QFutureWatcher<std::vector<VariantRun>>::resultsReadyAt, this,
          &CompareWindow::TakeResults);
  connect(&watcher_, &QFutureWatcher<std::vector<VariantRun>>::progressValueChanged, this,
          [this](int value) {
            // The maximum goes first: it ends the busy display that Fill() set up with a 0 to 0
            // range, and gives TakeResults() its total.
            progress_->setMaximum(watcher_.progressMaximum());
            progress_->setValue(value);
          });
  connect(&watcher_, &QFutureWatcher<std::vector<VariantRun>>::finished, this,
          &CompareWindow::Filled);
  resize(1000, 640);
}

CompareWindow::~CompareWindow() {
  // Cancel comes before the wait, or the wait would last until the remaining folders had been run.
  watcher_.cancel();
  watcher_.waitForFinished();
}

void CompareWindow::BuildControls() {
  model_ = new CompareModel(this);
  sorted_ = new CompareSorter(this);
  sorted_->setSourceModel(model_);
  sorted_->setSortRole(CompareModel::kSortRole);
  table_ = new QTableView(this);
  table_->setObjectName("CompareTable");
  table_->setModel(sorted_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(CompareModel::Folder, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  // "Production to turn N" changes with N: its column widens to show it whole.
  connect(model_, &QAbstractItemModel::headerDataChanged, this,
          &CompareWindow::FitColumnsToHeaders);
  // A double click, or Enter on a row.
  connect(table_, &QTableView::activated, this, &CompareWindow::OnRowActivated);
  // The selection model is the one setModel() created above; setting another model later would
  // replace it and lose this connection.
  connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &CompareWindow::DrawOverlay);

  commonTurn_ = new QSpinBox(this);
  commonTurn_->setObjectName("CompareCommonTurn");
  // The lowest value stands for "no turn chosen" and is shown as the special text, so the full
  // range is needed to keep it apart from real turns.
  commonTurn_->setRange(INT_MIN, INT_MAX);
  commonTurn_->setValue(INT_MIN);
  commonTurn_->setSpecialValueText(tr("largest last turn"));
  // Typing 120 reports one change when the entry is finished, not 1, 12 and 120, each of which
  // would summarize the rows again.
  commonTurn_->setKeyboardTracking(false);
  connect(commonTurn_, &QSpinBox::valueChanged, this, &CompareWindow::OnCommonTurnEdited);
  connect(model_, &CompareModel::commonTurnChanged, this, [this](std::optional<std::int32_t> turn) {
    if (!turn || turnChosen_) return;
    // setValue() emits valueChanged at once; without the flag OnCommonTurnEdited() would take the
    // default for the player's choice and freeze it.
    settingTurn_ = true;
    commonTurn_->setValue(*turn);  // shows the default N; the player may change it
    settingTurn_ = false;
  });

  quantity_ = new QComboBox(this);
  quantity_->setObjectName("CompareQuantity");
  for (Quantity quantity : kQuantities) quantity_->addItem(QuantityName(quantity));
  // The index doubles as the enum value, here and in DrawOverlay(), so kQuantities must list the
  // quantities in the order of their values. This is set before the connection below because
  // DrawOverlay() needs overlay_, which is created later.
  quantity_->setCurrentIndex(static_cast<int>(Quantity::IND));
  connect(quantity_, &QComboBox::currentIndexChanged, this, &CompareWindow::DrawOverlay);

  progress_ = new QProgressBar(this);
  progress_->setObjectName("CompareProgress");
  progressLabel_ = new QLabel(this);
  progressLabel_->setObjectName("CompareProgressLabel");

  auto* chart = new QChart;
  chart->setObjectName("CompareChart");
  chart->legend()->setAlignment(Qt::AlignRight);
  overlay_ = new QChartView(chart, this);
  overlay_->setObjectName("CompareChartView");

  auto* controls = new QHBoxLayout;
  controls->addWidget(new QLabel(tr("Production up to turn:"), this));
  controls->addWidget(commonTurn_);
  controls->addSpacing(16);
  controls->addWidget(new QLabel(tr("Chart of the selected rows:"), this));
  controls->addWidget(quantity_);
  controls->addStretch(1);
  controls->addWidget(progressLabel_);
  controls->addWidget(progress_);
  auto* split = new QSplitter(Qt::Vertical, this);
  split->addWidget(table_);
  split->addWidget(overlay_);
  split->setSizes({360, 260});
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(controls);
  layout->addWidget(split, 1);
}

void CompareWindow::showEvent(QShowEvent* event) {
  VariantComparison::showEvent(event);
  FitColumnsToHeaders();  // in the font and language the window is shown with
}

// No column narrower than its header's text and sort mark; the folder column
// takes the rest of the width.
void CompareWindow::FitColumnsToHeaders() {
  QHeaderView* header = table_->horizontalHeader();
  for (int column = 0; column + 1 < CompareModel::kColumnCount; ++column) {
    const int wanted = header->sectionSizeHint(column);
    // Columns are only widened, so a width the player dragged beyond the header's need is kept.
    if (header->sectionSize(column) < wanted) header->resizeSection(column, wanted);
  }
}

void CompareWindow::Fill(const std::string& programDir, const CompareOptions& options) {
  // The old run has ended before the rows are cleared and a new one starts.
  watcher_.cancel();
  watcher_.waitForFinished();
  model_->Clear();
  filled_ = false;
  // A 0 to 0 range shows a busy bar while the number of folders is still unknown.
  progress_->setRange(0, 0);
  progress_->show();
  progressLabel_->setText(tr("Reading the variant folders…"));
  // QtConcurrent::run copies its arguments, so the caller's string and options need not outlive
  // this call.
  watcher_.setFuture(QtConcurrent::run(ListAndRun, programDir, options));
}

void CompareWindow::TakeResults(int begin, int end) {
  for (int i = begin; i < end; ++i) model_->Append(watcher_.resultAt(i));
  progressLabel_->setText(tr("%1 of %2 folders").arg(model_->rowCount()).arg(progress_->maximum()));
}

void CompareWindow::Filled() {
  filled_ = true;
  progress_->hide();
  progressLabel_->setText(tr("%n variant folder(s)", nullptr, model_->rowCount()));
}

// Batches and the end of the run arrive as events, so this keeps processing them until Filled()
// has run; blocking on the future would leave the table unfilled.
void CompareWindow::WaitUntilFilled() {
  while (!filled_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void CompareWindow::OnCommonTurnEdited(int value) {
  if (settingTurn_) return;
  // Returning the box to its minimum gives the turn back to the model. The flag is set before
  // SetCommonTurn() so that commonTurnChanged, emitted inside it, can already write the default
  // into the box.
  turnChosen_ = value != commonTurn_->minimum();
  model_->SetCommonTurn(turnChosen_ ? std::optional<std::int32_t>(value) : std::nullopt);
}

void CompareWindow::OnRowActivated(const QModelIndex& index) {
  if (!index.isValid()) return;
  const int row = sorted_->mapToSource(index).row();
  const std::string folder = model_->Run(row).row.folder;
  emit variantChosen(folder);
  session_.LoadFolder(FromCp1251(folder));
}

std::vector<int> CompareWindow::SelectedRows() const {
  std::vector<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows())
    rows.push_back(sorted_->mapToSource(index).row());
  // In model order, the chart's lines do not depend on the table's sorting or on the order of the
  // clicks.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Two or more selected rows: one line each of the chosen quantity.
void CompareWindow::DrawOverlay() {
  QChart* chart = overlay_->chart();
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    // removeAxis() hands ownership back to the caller, so the axis must be deleted here;
    // removeAllSeries() deletes the series itself.
    chart->removeAxis(axis);
    delete axis;
  }
  const std::vector<int> rows = SelectedRows();
  chart->setTitle(rows.size() < 2 ? tr("Select two or more rows to compare them") : QString());
  if (rows.size() < 2) return;
  const auto quantity = static_cast<Quantity>(quantity_->currentIndex());
  // These ranges stay in use when none of the selected rows has a point to draw.
  double firstTurn = 0, lastTurn = 1, low = 0, high = 1;
  bool any = false;
  for (int row : rows) {
    const VariantRun& run = model_->Run(row);
    if (!run.trajectory) continue;
    auto* series = new QLineSeries(chart);
    series->setName(RowLabel(run.row) + " · " + QuantityName(quantity));
    QList<QPointF> points;
    for (const TrajectoryRow& entry : run.trajectory->rows) {
      const QPointF point(entry.turn, QuantityOf(entry.state, quantity));
      points.append(point);
      // The first point replaces the starting ranges, which would otherwise stretch the axes:
      // points (5, 30) and (6, 42) give turns 5 to 6 and values 30 to 42.
      if (!any) firstTurn = lastTurn = point.x(), low = high = point.y();
      any = true;
      firstTurn = std::min(firstTurn, point.x());
      lastTurn = std::max(lastTurn, point.x());
      low = std::min(low, point.y());
      high = std::max(high, point.y());
    }
    series->replace(points);
    chart->addSeries(series);
  }
  auto* turns = new QValueAxis;
  turns->setTitleText(tr("Turn"));
  auto* values = new QValueAxis;
  chart->addAxis(turns, Qt::AlignBottom);
  chart->addAxis(values, Qt::AlignLeft);
  // A series can be attached only to axes the chart already holds, so this follows both
  // addSeries() and addAxis().
  for (QAbstractSeries* series : chart->series()) {
    series->attachAxis(turns);
    series->attachAxis(values);
  }
  FitTurnAxis(turns, firstTurn, lastTurn);
  // Zero is kept in view: values from 30 to 42 are passed as 0 to 42, while a negative low is
  // passed as it is.
  FitAxis(values, std::min(low, 0.0), high);
}

}  // namespace tovrask
