#include "ui/game/game_chart.h"

#include <QAreaSeries>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <algorithm>

#include "engine/planet_label.h"
#include "ui/charts/chart_quantity.h"
#include "ui/common/cp1251_input.h"

namespace tovrask {

namespace {

// How long one step may draw before the event loop turns again. The loop may
// run two steps back to back before it hands on the input that came meanwhile,
// so a step takes less than a fifth of a frame.
constexpr qint64 kStepNanoseconds = 3'000'000;

// The values at the chart's turns, one point each.
QLineSeries* Line(QChart* chart, const std::vector<std::int32_t>& turns,
                  const std::vector<double>& values) {
  auto* line = new QLineSeries(chart);
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(values.size()));
  for (std::size_t i = 0; i < values.size() && i < turns.size(); ++i)
    points.append(QPointF(turns[i], values[i]));
  line->replace(points);
  return line;
}

void Attach(QChart* chart, QAbstractSeries* series, QValueAxis* turns, QValueAxis* values) {
  chart->addSeries(series);
  series->attachAxis(turns);
  series->attachAxis(values);
}

double Highest(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

}  // namespace

GameChartDrawing::GameChartDrawing(QChartView* view, QObject* parent)
    : QObject(parent), view_(view), chart_(view->chart()) {
  step_.setInterval(0);
  // Every layer spans the whole plot, so an index of the scene finds nothing
  // faster and only slows the first paint and the taking away of the layers.
  view_->scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
  lines_ = new GameLayerLines(chart_);
  connect(&step_, &QTimer::timeout, this, &GameChartDrawing::Step);
}

// Whatever the chart holds now is taken away first, the layers of a drawing
// given up with it; the view keeps its last picture meanwhile.
void GameChartDrawing::Draw(std::shared_ptr<const GameShown> shown) {
  step_.stop();
  shown_ = std::move(shown);
  lines_->Clear();
  lineLayers_.clear();
  clearing_.clear();
  for (QAbstractSeries* series : chart_->series()) clearing_.append(series);
  next_ = layerCount_ = 0;
  layersDrawn_ = false;
  drawing_ = true;
  view_->setUpdatesEnabled(false);
  if (clearing_.isEmpty()) Start();
  if (drawing_) step_.start();
}

void GameChartDrawing::Step() {
  if (!clearing_.isEmpty())
    ClearSome();
  else if (!layersDrawn_)
    DrawSomeLayers();
  else
    DrawSomeLines();
}

// Series until the step's time is up, the last first; then the axes, and the
// drawing starts.
void GameChartDrawing::ClearSome() {
  QElapsedTimer clock;
  clock.start();
  while (!clearing_.isEmpty() && clock.nsecsElapsed() < kStepNanoseconds) {
    QAbstractSeries* series = clearing_.takeLast();
    if (!series) continue;
    chart_->removeSeries(series);
    delete series;
  }
  if (clearing_.isEmpty()) Start();
}

void GameChartDrawing::ClearAxes() {
  for (QAbstractAxis* axis : chart_->axes()) {
    chart_->removeAxis(axis);
    delete axis;
  }
  turnAxis_ = lAxis_ = gameAxis_ = nullptr;
}

void GameChartDrawing::Start() {
  ClearAxes();
  chart_->setTitle(QCoreApplication::translate(
      "GameChart", "L of every planet stacked, the game's IND and Pop"));
  if (!shown_->overview.turns) {
    step_.stop();
    drawing_ = false;
    view_->setUpdatesEnabled(true);
    return;
  }
  DrawFrame();
  layerCount_ = shown_->layers.size();
  const bool areas = layerCount_ <= kMostPlanetsAsAreas;
  chart_->legend()->setVisible(areas);
  view_->setRenderHint(QPainter::Antialiasing, areas);
}

// The axes, spanning the whole stack and the game's lines from the start.
void GameChartDrawing::DrawFrame() {
  const GameTurns turns = *shown_->overview.turns;
  turnAxis_ = new QValueAxis;
  turnAxis_->setTitleText(QCoreApplication::translate("GameChart", "Turn"));
  lAxis_ = new QValueAxis;
  lAxis_->setTitleText(QCoreApplication::translate("GameChart", "L"));
  gameAxis_ = new QValueAxis;
  gameAxis_->setTitleText(QCoreApplication::translate("GameChart", "IND, Pop"));
  chart_->addAxis(turnAxis_, Qt::AlignBottom);
  chart_->addAxis(lAxis_, Qt::AlignLeft);
  chart_->addAxis(gameAxis_, Qt::AlignRight);
  FitTurnAxis(turnAxis_, turns.start, turns.until);
  FitAxis(lAxis_, 0, shown_->layers.empty() ? 0 : Highest(shown_->layers.back().top));
  double highest = 0;
  for (const GameTurnSums& row : shown_->sums) highest = std::max({highest, row.ind, row.pop});
  FitAxis(gameAxis_, 0, highest);
}

// Over the layers: the game's IND, its Pop dashed over it, and the markers of
// the full builds.
void GameChartDrawing::DrawGameLines() {
  const std::vector<std::int32_t>& turns = shown_->chartTurns;
  std::vector<double> ind, pop;
  for (const GameTurnSums& row : shown_->sums) {
    ind.push_back(row.ind);
    pop.push_back(row.pop);
  }
  const struct {
    const std::vector<double>& values;
    Quantity quantity;
    QColor colour;
    Qt::PenStyle style;
  } lines[] = {{ind, Quantity::IND, QColor(200, 40, 40), Qt::SolidLine},
               {pop, Quantity::Pop, QColor(0, 90, 200), Qt::DashLine}};
  for (const auto& [values, quantity, colour, style] : lines) {
    QLineSeries* line = Line(chart_, turns, values);
    line->setName(QuantityName(quantity));
    QPen pen(colour);
    pen.setWidth(2);
    pen.setStyle(style);
    line->setPen(pen);
    Attach(chart_, line, turnAxis_, gameAxis_);
  }
  auto* markers = new QScatterSeries(chart_);
  markers->setName(QCoreApplication::translate("GameChart", "Fully built"));
  markers->setMarkerSize(9);
  markers->setColor(Qt::black);
  for (const LLayer& layer : shown_->layers) {
    if (!layer.fullBuildTurn) continue;
    // A full build before S or after N is not on the chart.
    const auto at = std::lower_bound(turns.begin(), turns.end(), *layer.fullBuildTurn);
    if (at == turns.end() || *at != *layer.fullBuildTurn) continue;
    const auto index = static_cast<std::size_t>(at - turns.begin());
    if (index < layer.top.size()) markers->append(*at, layer.top[index]);
  }
  Attach(chart_, markers, turnAxis_, lAxis_);
}

// Layers until the step's time is up; then the event loop turns.
void GameChartDrawing::DrawSomeLayers() {
  QElapsedTimer clock;
  clock.start();
  const std::vector<std::int32_t>& turns = shown_->chartTurns;
  while (next_ < layerCount_ && clock.nsecsElapsed() < kStepNanoseconds) {
    const LLayer& layer = shown_->layers[next_++];
    QAbstractSeries* series = nullptr;
    if (layerCount_ <= kMostPlanetsAsAreas) {
      series = new QAreaSeries(Line(chart_, turns, layer.top), Line(chart_, turns, layer.bottom));
    } else {
      QLineSeries* line = Line(chart_, turns, layer.top);
      line->setVisible(false);  // drawn by the layer lines
      lineLayers_.append(line);
      series = line;
    }
    const GamePlanet& planet = (*shown_->planets)[layer.planet];
    series->setName(FromCp1251(PlanetLabel(planet.folder, planet.name)));
    Attach(chart_, series, turnAxis_, lAxis_);
  }
  if (next_ < layerCount_) return;
  layersDrawn_ = true;
  DrawGameLines();
  if (lineLayers_.isEmpty()) {
    Finish();
    return;
  }
  lines_->SetLayers(lineLayers_, turnAxis_, lAxis_);
}

// The layer lines' picture for the view as it will be shown, a few lines a
// step, the chart laid out first so that its plot area is the one shown.
void GameChartDrawing::DrawSomeLines() {
  if (QGraphicsLayout* layout = chart_->layout()) layout->activate();
  if (lines_->DrawSome(view_, kStepNanoseconds)) Finish();
}

void GameChartDrawing::Finish() {
  step_.stop();
  drawing_ = false;
  view_->setUpdatesEnabled(true);
  emit drawn();
}

void GameChartDrawing::DrawAllNow() {
  while (Drawing()) Step();
}

}  // namespace tovrask
