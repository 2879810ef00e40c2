/*
 * Rebuilds the whole chart from a GameShown on each call. DrawGameChart clears the old contents,
 * adds the three axes, then the stacked areas with their full-build markers, then the two game
 * lines. On the way it gathers the highest value drawn against each vertical axis, and these set
 * the axis ranges at the end, once all series are in place.
 */
#include "ui/game_chart.h"

#include <QAreaSeries>
#include <QCoreApplication>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>

#include "ui/chart_quantity.h"
#include "ui/cp1251_input.h"

namespace tovrask {

namespace {

void Clear(QChart* chart) {
  chart->removeAllSeries();
  for (QAbstractAxis* axis : chart->axes()) {
    // removeAxis hands the axis back to the caller, so it must be deleted here or each redraw
    // would leave old axes behind.
    chart->removeAxis(axis);
    delete axis;
  }
}

QLineSeries* Line(QChart* chart, const std::vector<double>& values, std::int32_t start) {
  auto* line = new QLineSeries(chart);
  QList<QPointF> points;
  points.reserve(static_cast<qsizetype>(values.size()));
  // The first value belongs to turn `start`: with start 5, values[3] is drawn at turn 8.
  for (std::size_t i = 0; i < values.size(); ++i)
    points.append(QPointF(start + static_cast<double>(i), values[i]));
  line->replace(points);
  return line;
}

void Attach(QChart* chart, QAbstractSeries* series, QValueAxis* turns, QValueAxis* values) {
  // The series has to be in the chart before an axis can be attached to it, and the axes must have
  // been added to the chart earlier.
  chart->addSeries(series);
  series->attachAxis(turns);
  series->attachAxis(values);
}

}  // namespace

void DrawGameChart(QChart* chart, const GameShown& shown) {
  Clear(chart);
  chart->setTitle(QCoreApplication::translate("GameChart",
                                              "L of every planet stacked, the game's IND and Pop"));
  // Without a range of turns there is nothing to place on the axes, so the chart keeps only its
  // title.
  if (!shown.overview.turns) return;
  const GameTurns turns = *shown.overview.turns;
  auto* turnAxis = new QValueAxis;
  turnAxis->setTitleText(QCoreApplication::translate("GameChart", "Turn"));
  auto* lAxis = new QValueAxis;
  lAxis->setTitleText(QCoreApplication::translate("GameChart", "L"));
  auto* gameAxis = new QValueAxis;
  gameAxis->setTitleText(QCoreApplication::translate("GameChart", "IND, Pop"));
  chart->addAxis(turnAxis, Qt::AlignBottom);
  chart->addAxis(lAxis, Qt::AlignLeft);
  chart->addAxis(gameAxis, Qt::AlignRight);

  auto* markers = new QScatterSeries(chart);
  markers->setName(QCoreApplication::translate("GameChart", "Fully built"));
  markers->setMarkerSize(9);
  markers->setColor(Qt::black);
  double highestL = 0;
  for (const LLayer& layer : shown.layers) {
    auto* area = new QAreaSeries(Line(chart, layer.top, turns.start),
                                 Line(chart, layer.bottom, turns.start));
    area->setName(FromCp1251((*shown.planets)[layer.planet].folder));
    Attach(chart, area, turnAxis, lAxis);
    if (!layer.top.empty())
      highestL = std::max(highestL, *std::max_element(layer.top.begin(), layer.top.end()));
    // The top border is indexed from the first turn: with start 5 and a full build at turn 8, the
    // marker sits at top[3]. A planet without a full build, or with one before the first turn,
    // gets no marker, as the index would be negative.
    if (layer.fullBuildTurn && *layer.fullBuildTurn >= turns.start)
      markers->append(*layer.fullBuildTurn,
                      layer.top[static_cast<std::size_t>(*layer.fullBuildTurn - turns.start)]);
  }
  Attach(chart, markers, turnAxis, lAxis);

  std::vector<double> ind, pop;
  for (const GameTurnSums& row : shown.sums) {
    ind.push_back(row.ind);
    pop.push_back(row.pop);
  }
  double highestGame = 0;
  // The entries refer to ind and pop without copying them, so both vectors must be filled first.
  const struct {
    const std::vector<double>& values;
    Quantity quantity;
    QColor colour;
  } lines[] = {{ind, Quantity::IND, QColor(200, 40, 40)}, {pop, Quantity::Pop, QColor(0, 90, 200)}};
  for (const auto& [values, quantity, colour] : lines) {
    QLineSeries* line = Line(chart, values, turns.start);
    line->setName(QuantityName(quantity));
    QPen pen(colour);
    pen.setWidth(2);
    line->setPen(pen);
    Attach(chart, line, turnAxis, gameAxis);
    if (!values.empty())
      highestGame = std::max(highestGame, *std::max_element(values.begin(), values.end()));
  }
  // Legend markers exist only for series already added, so this comes after all of them. With 13
  // planets the 13 area entries are hidden, while the full-build markers and both lines keep
  // theirs.
  if (shown.layers.size() > kMostPlanetsInLegend) {
    for (QLegendMarker* marker : chart->legend()->markers())
      if (qobject_cast<QAreaSeries*>(marker->series())) marker->setVisible(false);
  }
  FitTurnAxis(turnAxis, turns.start, turns.until);
  FitAxis(lAxis, 0, highestL);
  FitAxis(gameAxis, 0, highestGame);
}

}  // namespace tovrask
