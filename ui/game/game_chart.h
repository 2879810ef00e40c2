// The game's chart: each planet's L stacked against the turn (an area per
// planet, on the left axis), the game's IND as a line and its Pop as a dashed
// line over it (on the right axis), so IND shows where the two are equal, and
// a marker at each planet's full build in S..N on its layer.
//
// Data flow: the overview window hands over the GameShown of its worker; the
// chart draws the core's stacked layers and sums at the chart's turns as they
// are, joined by straight lines, and computes nothing. The series of the chart shown before are
// taken away and the layers drawn a few at a time, each step short enough that the window's thread
// turns its event loop between them; no layer is drawn while an earlier one is still there, and
// the view is painted once the new layers are all there (GameChartDrawing). A game of many planets
// draws each layer as the line of its top, without antialiasing and without a legend: the title
// names the lines. Those lines are hidden series, drawn by one item (GameLayerLines) into a
// picture a few at a time after the game's lines are added, so that the view, shown again once
// the picture is whole, paints the picture instead of hundreds of lines.
#pragma once

#include <QChart>
#include <QChartView>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QValueAxis>
#include <memory>

#include "ui/game/game_layer_lines.h"
#include "ui/game/game_overview_data.h"

namespace tovrask {

// Beyond this many planets the layers are lines and the legend is hidden.
inline constexpr std::size_t kMostPlanetsAsAreas = 12;

class GameChartDrawing : public QObject {
  Q_OBJECT
 public:
  explicit GameChartDrawing(QChartView* view, QObject* parent = nullptr);

  // Clears the chart and draws `shown` into it, step by step from the event
  // loop; a drawing under way is given up. Drawing() holds from here until
  // the chart shows `shown` whole.
  void Draw(std::shared_ptr<const GameShown> shown);
  bool Drawing() const { return drawing_; }
  void DrawAllNow();  // tests and screenshots
  GameLayerLines* LayerLines() const { return lines_; }

 signals:
  void drawn();

 private:
  void Step();
  void ClearSome();
  void ClearAxes();
  void Start();
  void DrawFrame();
  void DrawSomeLayers();
  void DrawGameLines();
  void DrawSomeLines();
  void Finish();

  QChartView* view_;
  QChart* chart_;
  std::shared_ptr<const GameShown> shown_;
  QValueAxis* turnAxis_ = nullptr;
  QValueAxis* lAxis_ = nullptr;
  QValueAxis* gameAxis_ = nullptr;
  bool drawing_ = false;
  QList<QPointer<QAbstractSeries>> clearing_;  // still on the chart, to be taken away
  std::size_t next_ = 0;                       // the next layer to draw
  std::size_t layerCount_ = 0;
  bool layersDrawn_ = false;                 // every layer and the game's lines are on the chart
  GameLayerLines* lines_ = nullptr;          // a child of the chart
  QList<QPointer<QLineSeries>> lineLayers_;  // the layers drawn as lines, hidden
  QTimer step_;
};

}  // namespace tovrask
