/*
 * Draws trajectories as line series, a solid and a dashed one per quantity, with two vertical
 * marker lines, and keeps axes and legend in step with them. The methods that show, clear or
 * toggle lines change the points and flags of the ChartLine records and then call Refresh, which
 * sets the visibility, fits the axes, stretches the markers and updates the legend. The series are
 * created once, in the constructor, and later only refilled, so pointers to them stay valid.
 * Copies of the run and the preview are kept for the hover text.
 */
#include "ui/planner/growth_chart_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLegendMarker>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "text/errors.h"
#include "text/textutil.h"
#include "ui/charts/chart_image.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/elided_label.h"
#include "ui/common/handler_guard.h"

namespace tovrask {

namespace {

// Indexed by the numeric value of Quantity, so every member of kQuantities needs an entry. A run
// line and its preview take the same colour.
const QColor kColours[] = {QColor(0, 90, 200),   QColor(200, 40, 40), QColor(0, 140, 70),
                           QColor(150, 60, 170), QColor(220, 130, 0), QColor(90, 90, 90),
                           QColor(0, 160, 170)};

// Looks at the rows one by one, so the turns need not be sorted or without gaps. The pointer leads
// into the trajectory itself and holds only until that is replaced or reset; null means no
// trajectory or no such turn.
const TrajectoryRow* RowAtTurn(const std::optional<Trajectory>& trajectory, std::int64_t turn) {
  if (!trajectory) return nullptr;
  for (const TrajectoryRow& row : trajectory->rows)
    if (row.turn == turn) return &row;
  return nullptr;
}

bool IsWideOnly(Quantity quantity) {
  return quantity == Quantity::Size || quantity == Quantity::Res;
}

}  // namespace

// Takes the mouse position from view to scene to chart, and there to axis values. Outside the plot
// area nothing is emitted, so the hover label keeps its last text.
void TurnChartView::mouseMoveEvent(QMouseEvent* event) {
  QChartView::mouseMoveEvent(event);
  if (!chart()) return;
  const QPointF scene = mapToScene(event->position().toPoint());
  const QPointF inChart = chart()->mapFromScene(scene);
  if (!chart()->plotArea().contains(inChart)) return;
  emit turnHovered(chart()->mapToValue(inChart).x());
}

GrowthChartWindow::GrowthChartWindow(QWidget* parent) : GrowthChart(parent, Qt::Window) {
  setObjectName("GrowthChart");
  caption_ = tr("Growth chart");
  setWindowTitle(caption_);
  chart_ = new QChart;
  chart_->setObjectName("GrowthChartChart");
  chart_->legend()->setAlignment(Qt::AlignBottom);
  chart_->setAnimationOptions(QChart::NoAnimation);
  turnAxis_ = new QValueAxis(chart_);
  turnAxis_->setTitleText(tr("Turn"));
  valueAxis_ = new QValueAxis(chart_);
  chart_->addAxis(turnAxis_, Qt::AlignBottom);
  chart_->addAxis(valueAxis_, Qt::AlignLeft);
  // The axes must be in the chart by now, since AddLine attaches each series to both. WireLegend
  // follows because it connects the legend entries that exist at that moment, and an entry comes
  // with its series.
  BuildSeries();
  WireLegend();

  view_ = new TurnChartView(chart_, this);
  view_->setObjectName("GrowthChartView");
  view_->setRenderHint(QPainter::Antialiasing, false);
  view_->setMouseTracking(true);
  connect(view_, &TurnChartView::turnHovered, this, &GrowthChartWindow::HoverTurn);

  previewLabel_ = new ElidedLabel(this);
  previewLabel_->setObjectName("PreviewLabel");
  previewLabel_->setTextFormat(Qt::PlainText);
  hoverLabel_ = new ElidedLabel(this);
  hoverLabel_->setObjectName("HoverLabel");
  hoverLabel_->setTextFormat(Qt::PlainText);
  saveImageButton_ = new QPushButton(tr("Save image…"), this);
  saveImageButton_->setObjectName("SaveImageButton");
  connect(saveImageButton_, &QPushButton::clicked, this, &GrowthChartWindow::SaveImage);

  auto* top = new QHBoxLayout;
  top->addWidget(previewLabel_, 1);
  top->addWidget(saveImageButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(view_, 1);
  layout->addWidget(hoverLabel_);
  // Defaults that work without an opener; Planner puts the session's error handler in place of
  // showError.
  askImageFile = [this](const QString& suggested) { return AskChartImageFile(this, suggested); };
  showError = ShowCriticalBox;
  resize(800, 500);
}

QLineSeries* GrowthChartWindow::AddLine(const QString& name, const QColor& color,
                                        Qt::PenStyle style) {
  auto* series = new QLineSeries(chart_);
  series->setName(name);
  QPen pen(color);
  pen.setWidthF(style == Qt::SolidLine ? 2.0 : 1.5);
  pen.setStyle(style);
  series->setPen(pen);
  // Added to the chart before the axes are attached: Qt Charts attaches an axis only to a series
  // of the same chart.
  chart_->addSeries(series);
  series->attachAxis(turnAxis_);
  series->attachAxis(valueAxis_);
  return series;
}

QLineSeries* GrowthChartWindow::AddMarker(const QString& name, const QColor& color) {
  QLineSeries* marker = AddLine(name, color, Qt::DashDotLine);
  marker->setPointLabelsVisible(true);
  // The label of a marker stands at the top of the plot, where clipping would cut it off.
  marker->setPointLabelsClipping(false);
  marker->setPointLabelsColor(color);
  return marker;
}

// Fills run_ and preview_ in the order of kQuantities, while the rest of the class reads them by
// the numeric value of Quantity, so the two orders must agree. The closing Refresh goes through
// the markers as well, so both must have their series by then.
void GrowthChartWindow::BuildSeries() {
  for (Quantity quantity : kQuantities) {
    const QColor colour = kColours[static_cast<int>(quantity)];
    run_.push_back({AddLine(QuantityName(quantity), colour, Qt::SolidLine)});
    run_.back().series->setObjectName("run" + QuantityName(quantity));
  }
  for (Quantity quantity : kQuantities) {
    const QColor colour = kColours[static_cast<int>(quantity)];
    preview_.push_back(
        {AddLine(QuantityName(quantity) + " " + tr("preview"), colour, Qt::DashLine)});
    preview_.back().series->setObjectName("preview" + QuantityName(quantity));
  }
  fullBuildMarker_.series = AddMarker(tr("Fully built"), QColor(0, 0, 0));
  fullBuildMarker_.series->setObjectName("markerFullBuild");
  terraformingMarker_.series = AddMarker(tr("Terraforming end"), QColor(120, 70, 0));
  terraformingMarker_.series->setObjectName("markerTerraformingEnd");
  Refresh();
}

void GrowthChartWindow::WireLegend() {
  for (QLegendMarker* marker : chart_->legend()->markers()) {
    auto* series = qobject_cast<QLineSeries*>(marker->series());
    connect(marker, &QLegendMarker::clicked, this, [this, series] { ToggleSeries(series); });
  }
}

QLineSeries* GrowthChartWindow::RunSeries(Quantity quantity) const {
  return run_[static_cast<int>(quantity)].series;
}

QLineSeries* GrowthChartWindow::PreviewSeries(Quantity quantity) const {
  return preview_[static_cast<int>(quantity)].series;
}

// The pointer leads into run_, preview_ or a marker member. It stays valid because neither vector
// grows after BuildSeries.
ChartLine* GrowthChartWindow::LineOf(const QAbstractSeries* series) {
  for (std::vector<ChartLine>* lines : {&run_, &preview_})
    for (ChartLine& line : *lines)
      if (line.series == series) return &line;
  for (ChartLine* marker : {&fullBuildMarker_, &terraformingMarker_})
    if (marker->series == series) return marker;
  return nullptr;
}

bool GrowthChartWindow::InPreview(const QAbstractSeries* series) const {
  return std::any_of(preview_.begin(), preview_.end(),
                     [series](const ChartLine& line) { return line.series == series; });
}

void GrowthChartWindow::SetVariant(const QString& game, const QString& planet,
                                   const QString& variant) {
  setWindowTitle(caption_ + " — " + game + ", " + planet + ", " + variant);
}

// A hidden series keeps its legend entry, drawn faded, so it can be shown
// again; its preview follows it.
void GrowthChartWindow::ToggleSeries(QLineSeries* series) {
  ChartLine* line = LineOf(series);
  if (!line) return;
  line->hiddenByPlayer = !line->hiddenByPlayer;
  // Compares addresses, so only a run line finds its preview, at the same index; a marker matches
  // none and is toggled alone.
  for (std::size_t i = 0; i < run_.size(); ++i)
    if (&run_[i] == line) preview_[i].hiddenByPlayer = line->hiddenByPlayer;
  Refresh();
}

// The order matters: FitAxes skips series that are not visible, so the lines get their visibility
// before it runs. Every change of points or flags has to end here, or axes, markers and legend
// keep the old state.
void GrowthChartWindow::Refresh() {
  for (ChartLine& line : run_) line.series->setVisible(line.Shown());
  for (ChartLine& line : preview_) line.series->setVisible(line.Shown());
  FitAxes();
  for (ChartLine* marker : {&fullBuildMarker_, &terraformingMarker_})
    marker->series->setVisible(marker->Shown());
  for (QLegendMarker* marker : chart_->legend()->markers()) {
    const ChartLine* owner = LineOf(marker->series());
    if (!owner) continue;
    // Qt's legend hides the entry of a series that is hidden, so the entries are set again after
    // the series. An entry depends on inUse and not on Shown; otherwise a line switched off by the
    // player would have nothing left to click.
    marker->setVisible(!InPreview(owner->series) && owner->inUse);
    QColor label = chart_->legend()->labelColor();
    label.setAlphaF(owner->hiddenByPlayer ? 0.35 : 1.0);
    marker->setLabelBrush(label);
  }
}

// A quantity not in use gets an empty list, which also removes the points of an earlier wide
// trajectory.
void GrowthChartWindow::FillSeries(std::vector<ChartLine>& lines, const Trajectory& trajectory,
                                   bool wide) {
  for (Quantity quantity : kQuantities) {
    ChartLine& line = lines[static_cast<int>(quantity)];
    line.inUse = wide || !IsWideOnly(quantity);
    QList<QPointF> points;
    if (line.inUse) {
      points.reserve(static_cast<qsizetype>(trajectory.rows.size()));
      for (const TrajectoryRow& row : trajectory.rows)
        points.append(QPointF(row.turn, QuantityOf(row.state, quantity)));
    }
    line.series->replace(points);
  }
}

void GrowthChartWindow::PlaceMarker(ChartLine& marker, std::optional<std::int32_t> turn,
                                    const QString& legend, const QString& label) {
  marker.inUse = turn.has_value();
  if (!turn) {
    marker.series->clear();
    return;
  }
  marker.series->setName(legend);
  marker.series->setPointLabelsFormat(label);
  marker.markerTurn = *turn;
  // The heights 0 and 1 are provisional: turn 20 gives (20, 0) and (20, 1), and FitAxes stretches
  // the line once the value axis is known. The caller must therefore run Refresh afterwards.
  marker.series->replace(QList<QPointF>{{double(*turn), 0.0}, {double(*turn), 1.0}});
}

void GrowthChartWindow::ShowRun(const Trajectory& trajectory, const Summary& summary, bool wide) {
  // Kept for HoverTurn, which looks here before it looks in the preview.
  shownRun_ = trajectory;
  runWide_ = wide;
  FillSeries(run_, trajectory, wide);
  // The turn is read only after the test that there is one; without it the marker is cleared and
  // the empty legend text goes unused.
  PlaceMarker(fullBuildMarker_, summary.full_build_turn,
              summary.full_build_turn ? tr("Fully built at turn %1").arg(*summary.full_build_turn)
                                      : QString(),
              tr("fully built"));
  PlaceMarker(terraformingMarker_, summary.terraforming_end_turn,
              summary.terraforming_end_turn ? tr("Terraforming ended at turn %1 (%2)")
                                                  .arg(*summary.terraforming_end_turn)
                                                  .arg(FromCp1251(summary.terraforming_end))
                                            : QString(),
              tr("terraforming end"));
  Refresh();
}

void GrowthChartWindow::ClearRun() {
  shownRun_.reset();
  for (ChartLine& line : run_) {
    line.series->clear();
    line.inUse = false;
  }
  // No turn means that the marker loses its points and its legend entry.
  PlaceMarker(fullBuildMarker_, std::nullopt, {}, {});
  PlaceMarker(terraformingMarker_, std::nullopt, {}, {});
  Refresh();
}

void GrowthChartWindow::ShowPreview(const Trajectory& trajectory, bool wide) {
  shownPreview_ = trajectory;
  FillSeries(preview_, trajectory, wide);
  previewLabel_->setText(tr("preview"));
  Refresh();
}

// Changes the label and leaves the lines alone. ShowPreview and ClearPreview both overwrite the
// label, so a fault must be reported after them.
void GrowthChartWindow::ShowPreviewFault(const QString& message) {
  previewLabel_->setText(tr("preview") + ": " + message);
}

void GrowthChartWindow::ClearPreview() {
  shownPreview_.reset();
  for (ChartLine& line : preview_) {
    line.series->clear();
    line.inUse = false;
  }
  previewLabel_->clear();
  Refresh();
}

// The axes span every point of the series shown, and the markers stand from
// the bottom of the value axis to its top.
void GrowthChartWindow::FitAxes() {
  // These ranges stand when no visible line has a point, so an empty chart shows 0 to 1 on both
  // axes.
  double minTurn = 0, maxTurn = 1, low = 0, high = 1;
  bool any = false;
  auto take = [&](const QLineSeries* series) {
    if (!series->isVisible()) return;
    for (const QPointF& point : series->points()) {
      // The first point replaces the defaults; otherwise a run over turns 30 to 50 would have its
      // axis begin at 0.
      if (!any) {
        minTurn = maxTurn = point.x();
        low = high = point.y();
        any = true;
      }
      minTurn = std::min(minTurn, point.x());
      maxTurn = std::max(maxTurn, point.x());
      low = std::min(low, point.y());
      high = std::max(high, point.y());
    }
  };
  for (const ChartLine& line : run_) take(line.series);
  for (const ChartLine& line : preview_) take(line.series);
  // Zero is always on the value axis, and neither range may be empty: a single row at turn 5 gives
  // turns 5 to 6, and values that are all 0 give 0 to 1.
  low = std::min(low, 0.0);
  if (high <= low) high = low + 1;
  if (maxTurn <= minTurn) maxTurn = minTurn + 1;
  FitTurnAxis(turnAxis_, minTurn, maxTurn);
  FitAxis(valueAxis_, low, high);
  // The labels stand at the top of their markers, the second one lower, so
  // that two markers close together keep both labels readable.
  const double top = valueAxis_->max();
  // With the bottom at 0 and the top at 1000 the second label stands at 920. A marker that is
  // alone in use takes the full height, whichever it is.
  const double heights[] = {top, low + (top - low) * 0.92};
  int placed = 0;
  for (ChartLine* marker : {&fullBuildMarker_, &terraformingMarker_}) {
    // Tests inUse and not Shown, so hiding one marker in the legend does not move the other.
    if (!marker->inUse) continue;
    const double turn = marker->markerTurn;
    marker->series->replace(QList<QPointF>{{turn, low}, {turn, heights[placed++]}});
    // Point 0 is the foot of the line; without this the label would appear there a second time.
    marker->series->setPointConfiguration(
        0, {{QXYSeries::PointConfiguration::LabelVisibility, false}});
  }
}

void GrowthChartWindow::HoverTurn(double turn) {
  // The mouse gives a fraction of a turn, so the nearest whole one is taken: 12.4 names turn 12
  // and 12.6 turn 13.
  const auto whole = static_cast<std::int64_t>(std::llround(turn));
  const TrajectoryRow* row = RowAtTurn(shownRun_, whole);
  QString source;
  if (!row) {
    row = RowAtTurn(shownPreview_, whole);
    source = " (" + tr("preview") + ")";
  }
  if (!row) {
    hoverLabel_->clear();
    return;
  }
  QStringList parts;
  for (Quantity quantity : kQuantities) {
    // An empty source means that the row comes from the run. runWide_ describes only that run, so
    // it has no say over a preview row.
    if (IsWideOnly(quantity) && !runWide_ && source.isEmpty()) continue;
    parts << QuantityName(quantity) + " " + NumberText(QuantityOf(row->state, quantity));
  }
  hoverLabel_->setText(tr("Turn %1").arg(row->turn) + source + ": " + parts.join("  "));
}

void GrowthChartWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A close that was refused leaves the window open and must not be reported. Planner's call of
  // close() passes through here too, so its menu entry is unchecked either way.
  if (!event->isAccepted()) return;
  emit closedByPlayer();
  if (onClosedByPlayer) onClosedByPlayer();
}

void GrowthChartWindow::SaveImage() {
  RunGuarded(showError, [&] {
    const std::optional<QString> file =
        askImageFile(suggestedFile ? suggestedFile(".png") : QString());
    if (file) SaveChartImage(view_, windowTitle(), *file);
  });
}

}  // namespace tovrask
