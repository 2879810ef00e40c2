// The game's chart drawn from planets that the core ran, without folders: the
// full-build markers on their layers in S..N only, a chart of as many points
// whatever N is, and the game's Pop dashed so that IND shows beneath it.
#include "ui/game/game_chart.h"

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLineSeries>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/game_planets.h"
#include "tests/ui/svg_reading.h"
#include "ui/charts/chart_image.h"
#include "ui/game/game_overview_data.h"

namespace tovrask::testing {
namespace {

// #1 from turn 0, fully built in turn 14; #2 from turn 14, so S = 14 and #1 is
// built in turn S; #2 is fully built some turns later.
std::vector<GamePlanet> BuiltInTurnS() {
  return {RunGamePlanet("#1", GamePlan("0", "3000", "4", "1050", "1050")),
          RunGamePlanet("#2", GamePlan("14", "3000", "4", "400", "100"))};
}

// `count` planets whose folders start with `prefix`, each with the same run.
std::vector<GamePlanet> PlanetsNamed(const std::string& prefix, int count) {
  std::vector<GamePlanet> planets;
  for (int k = 1; k <= count; ++k)
    planets.push_back(
        RunGamePlanet(prefix + std::to_string(k), GamePlan("0", "3000", "4", "1050", "1050")));
  return planets;
}

class GameChartTest : public ::testing::Test {
 protected:
  GameChartTest() : view(new QChart) {
    view.resize(900, 500);
    drawing = std::make_unique<GameChartDrawing>(&view);
  }
  // The planets' game summarized up to `until` and drawn whole.
  void Draw(std::vector<GamePlanet> planets, std::optional<std::int32_t> until) {
    StartDrawing(std::move(planets), until);
    drawing->DrawAllNow();
  }
  void StartDrawing(std::vector<GamePlanet> planets, std::optional<std::int32_t> until) {
    GameShown shown;
    shown.planets = std::make_shared<const std::vector<GamePlanet>>(std::move(planets));
    drawn = std::make_shared<const GameShown>(Resummarized(shown, until));
    drawing->Draw(drawn);
  }
  // The planets' folders on the chart's layers, in the order drawn.
  QStringList Layers() {
    QStringList folders;
    for (QAbstractSeries* series : view.chart()->series())
      if (qobject_cast<QLineSeries*>(series) && series->name() != "IND" && series->name() != "Pop")
        folders.append(series->name().section(' ', 0, 0));
    return folders;
  }
  QScatterSeries* Markers() {
    const QList<QAbstractSeries*> series = view.chart()->series();
    return series.isEmpty() ? nullptr : qobject_cast<QScatterSeries*>(series.back());
  }
  QLineSeries* GameLine(const QString& name) {
    for (QAbstractSeries* series : view.chart()->series())
      if (series->name() == name) return qobject_cast<QLineSeries*>(series);
    return nullptr;
  }

  QChartView view;
  std::unique_ptr<GameChartDrawing> drawing;
  std::shared_ptr<const GameShown> drawn;
};

TEST_F(GameChartTest, AMarkerStandsOnTheLayerOfEachPlanetBuiltInSToN) {
  const std::vector<GamePlanet> planets = BuiltInTurnS();
  ASSERT_EQ(planets[0].run->fullBuildTurn, 14);
  const std::int32_t second = *planets[1].run->fullBuildTurn;
  ASSERT_GT(second, 15);
  const struct {
    std::optional<std::int32_t> until;
    std::vector<double> turns;  // the markers' turns
  } cases[] = {
      {.until = std::nullopt, .turns = {14, double(second)}},
      {.until = 14, .turns = {14}},
      {.until = second - 1, .turns = {14}},
      {.until = second, .turns = {14, double(second)}},
      {.until = 2147483647, .turns = {14, double(second)}},
  };
  for (const auto& [until, turns] : cases) {
    SCOPED_TRACE(until.value_or(-1));
    Draw(planets, until);
    QScatterSeries* markers = Markers();
    ASSERT_NE(markers, nullptr);
    ASSERT_EQ(markers->count(), static_cast<int>(turns.size()));
    for (int k = 0; k < markers->count(); ++k) {
      const QPointF marker = markers->at(k);
      EXPECT_EQ(marker.x(), turns[static_cast<std::size_t>(k)]);
      // On its planet's layer: the L of the planets up to it in that turn.
      long double top = 0;
      for (std::size_t p = 0; p <= static_cast<std::size_t>(k); ++p)
        top += RowAt(*planets[p].run, static_cast<std::int32_t>(marker.x())).state.L;
      EXPECT_EQ(marker.y(), static_cast<double>(top));
    }
  }
}

// A planet fully built before S has its full build in its layer, but off the
// chart: no marker for it.
TEST_F(GameChartTest, APlanetBuiltBeforeSHasNoMarker) {
  std::vector<GamePlanet> planets = BuiltInTurnS();
  planets.insert(planets.begin(), RunGamePlanet("#0", GamePlan("0", "3000", "4", "2900", "2900")));
  const std::int32_t early = *planets[0].run->fullBuildTurn;
  ASSERT_LT(early, 14);
  Draw(planets, std::nullopt);
  ASSERT_EQ(drawn->layers.front().fullBuildTurn, early);
  QScatterSeries* markers = Markers();
  ASSERT_NE(markers, nullptr);
  ASSERT_EQ(markers->count(), 2);
  EXPECT_EQ(markers->at(0).x(), 14);
  EXPECT_EQ(markers->at(1).x(), double(*planets[2].run->fullBuildTurn));
}

// However far N lies, the chart draws the turns up to the last run's end and
// N: as many points for N = 2147483647 as for one turn after that end.
TEST_F(GameChartTest, TheChartHoldsAsManyPointsWhateverNIs) {
  const std::vector<GamePlanet> planets = BuiltInTurnS();
  const std::int64_t end = LastTurn(*planets[1].run);
  qsizetype points = -1;
  for (const std::int32_t until : {std::int32_t(end + 1), 1'000'000, 2147483647}) {
    SCOPED_TRACE(until);
    Draw(planets, until);
    QLineSeries* pop = GameLine("Pop");
    ASSERT_NE(pop, nullptr);
    if (points < 0) points = pop->count();
    EXPECT_EQ(pop->count(), points);
    EXPECT_EQ(pop->points().back(), QPointF(until, drawn->sums.back().pop));
    EXPECT_EQ(pop->points()[pop->count() - 2].x(), double(end));
    auto* top = qobject_cast<QAreaSeries*>(view.chart()->series()[1]);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->upperSeries()->count(), points);
  }
  EXPECT_EQ(points, end - 14 + 2);
}

// Once every planet is built, IND equals Pop; the dashed Pop leaves IND's
// colour showing along their common line.
TEST_F(GameChartTest, PopIsDashedSoThatINDShowsWhereTheyAreEqual) {
  std::vector<GamePlanet> planets = BuiltInTurnS();
  const std::int32_t built = *planets[1].run->fullBuildTurn;
  Draw(planets, built + 200);
  QLineSeries* ind = GameLine("IND");
  QLineSeries* pop = GameLine("Pop");
  ASSERT_NE(ind, nullptr);
  ASSERT_NE(pop, nullptr);
  EXPECT_EQ(ind->pen().style(), Qt::SolidLine);
  EXPECT_EQ(pop->pen().style(), Qt::DashLine);
  EXPECT_EQ(drawn->sums.back().ind, drawn->sums.back().pop);
  const QImage image = view.grab().toImage();
  const QColor indColour = ind->pen().color();
  int shown = 0;  // pixels of IND's colour along the common line
  const QPointF from =
      view.chart()->mapToPosition(QPointF(built + 20, drawn->sums.back().ind), ind);
  const QPointF to = view.chart()->mapToPosition(QPointF(built + 180, drawn->sums.back().ind), ind);
  for (int x = int(from.x()); x < int(to.x()); ++x) {
    for (int dy = -2; dy <= 2; ++dy) {
      const QColor pixel = image.pixelColor(view.mapFromScene(QPointF(x, from.y() + dy)));
      if (std::abs(pixel.red() - indColour.red()) < 30 &&
          std::abs(pixel.green() - indColour.green()) < 30 &&
          std::abs(pixel.blue() - indColour.blue()) < 30)
        ++shown;
    }
  }
  EXPECT_GT(shown, 20);
}

// A game read again while the chart still takes away the layers of the game
// before, and again while it draws: each turn of the event loop shows the
// layers of one game only, the last game's in the end, and no series of the
// games before is left behind.
TEST_F(GameChartTest, AGameReadAgainWhileDrawingNeverMixesTheLayersOfTwoGames) {
  Draw(PlanetsNamed("A", 40), std::nullopt);
  ASSERT_EQ(Layers().size(), 40);
  QList<QPointer<QAbstractSeries>> before;  // the series of the games before the last
  for (QAbstractSeries* series : view.chart()->series()) before.append(series);
  StartDrawing(PlanetsNamed("B", 30), std::nullopt);
  const auto oneGame = [&] {
    const QStringList layers = Layers();
    const QString game = layers.isEmpty() ? QString() : layers.front().left(1);
    EXPECT_EQ(layers.filter(QRegularExpression("^" + game)).size(), layers.size())
        << layers.join(' ').toStdString();
  };
  while (drawing->Drawing() && !Layers().startsWith("B1")) {
    QCoreApplication::processEvents();
    oneGame();
  }
  for (QAbstractSeries* series : view.chart()->series()) before.append(series);
  StartDrawing(PlanetsNamed("C", 20), std::nullopt);
  while (drawing->Drawing()) {
    QCoreApplication::processEvents();
    oneGame();
  }
  QStringList expected;
  for (int k = 1; k <= 20; ++k) expected.append("C" + QString::number(k));
  EXPECT_EQ(Layers(), expected);
  EXPECT_EQ(view.chart()->series().size(), 20 + 3);
  EXPECT_EQ(view.chart()->axes().size(), 3);
  EXPECT_EQ(std::count(before.begin(), before.end(), nullptr), before.size())
      << "series of the games before";
}

// The view's viewport grabbed, the whole view grabbed, and the viewport
// rendered at an offset into an image: three devices, three transforms.
std::vector<QImage> Shots(QChartView& view) {
  QImage rendered(view.viewport()->size() + QSize(7, 5), QImage::Format_ARGB32_Premultiplied);
  rendered.fill(Qt::white);
  QPainter painter(&rendered);
  view.render(&painter, QRectF(QPointF(7, 5), view.viewport()->size()), view.viewport()->rect());
  painter.end();
  return {view.viewport()->grab().toImage(), view.grab().toImage(), rendered};
}

int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height() + 1;
  int differing = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y);
  return differing;
}

// The layers of a game of many planets are drawn by one item from a picture,
// drawn before the view is shown again; what the view shows is, pixel for
// pixel, what the chart library draws of the same layers as line series, on
// any device, at any size of the view, and again after it changes size.
TEST_F(GameChartTest, TheLayerLinesShowExactlyWhatTheLineSeriesWouldDraw) {
  std::vector<GamePlanet> planets = PlanetsNamed("P", 30);
  for (int k = 1; k <= 10; ++k)
    planets.push_back(RunGamePlanet("Q" + std::to_string(k),
                                    GamePlan(std::to_string(k * 3), "2000", "2", "300", "50")));
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  StartDrawing(std::move(planets), std::nullopt);
  while (drawing->Drawing()) QCoreApplication::processEvents();
  GameLayerLines* lines = drawing->LayerLines();
  ASSERT_EQ(lines->Layers().size(), 40);
  const auto seriesShown = [&](bool shown) {
    for (const QPointer<QLineSeries>& layer : lines->Layers()) layer->setVisible(shown);
    lines->setVisible(!shown);
  };
  const auto expectTheSeriesLook = [&] {
    const std::vector<QImage> picture = Shots(view);
    seriesShown(true);
    const std::vector<QImage> series = Shots(view);
    seriesShown(false);
    lines->setVisible(false);
    const std::vector<QImage> none = Shots(view);
    lines->setVisible(true);
    for (std::size_t k = 0; k < picture.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(DifferingPixels(picture[k], series[k]), 0);
      EXPECT_GT(DifferingPixels(picture[k], none[k]), 1000) << "the lines are drawn";
    }
  };
  const int pictures = lines->PicturesStarted();
  EXPECT_TRUE(lines->PictureComplete());
  const QImage first = view.viewport()->grab().toImage();
  EXPECT_EQ(lines->PicturesStarted(), pictures) << "the first paint draws the lines anew";
  seriesShown(true);
  EXPECT_EQ(DifferingPixels(first, view.viewport()->grab().toImage()), 0) << "the first paint";
  seriesShown(false);
  for (const QSize size : {QSize(641, 377), QSize(1203, 719), QSize(900, 500)}) {
    SCOPED_TRACE(size.width());
    view.resize(size);
    QCoreApplication::processEvents();
    expectTheSeriesLook();
  }
}

// Saved as SVG, the layer lines stay lines, and the same lines as the line
// series would write: the same polylines through the same points, in the same
// order, and no picture of them.
TEST_F(GameChartTest, TheSavedSvgDrawsTheLayerLinesAsTheLineSeriesWould) {
  Draw(PlanetsNamed("P", 20), std::nullopt);
  GameLayerLines* lines = drawing->LayerLines();
  ASSERT_EQ(lines->Layers().size(), 20);
  const auto polylines = [&] {
    const SvgDocument svg = ReadSvg(ChartImageBytes(&view, "Game", "game.svg"));
    EXPECT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
    EXPECT_TRUE(svg.Named("image").empty());
    std::vector<std::vector<QPointF>> drawn;
    for (const SvgElement* polyline : svg.Named("polyline")) drawn.push_back(polyline->Points());
    return drawn;
  };
  const std::vector<std::vector<QPointF>> fromLines = polylines();
  for (const QPointer<QLineSeries>& layer : lines->Layers()) layer->setVisible(true);
  lines->setVisible(false);
  const std::vector<std::vector<QPointF>> fromSeries = polylines();
  EXPECT_EQ(fromLines, fromSeries);
  EXPECT_GE(fromLines.size(), 20u);
}

}  // namespace
}  // namespace tovrask::testing
