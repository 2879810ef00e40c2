// The lines of a game chart's many layers, drawn as one item of the chart's
// scene and kept as a picture: a game of many planets has hundreds of layer
// lines, and drawing them all again at every paint would hold the window for
// longer than a frame.
//
// Data flow: GameChartDrawing adds each layer to the chart as a hidden line
// series (its points, name and the theme's pen stay the series' own) and hands
// the series here. Each line is drawn exactly as the chart library draws a line
// series: the same points mapped onto the plot area, the same pen, segment by
// segment, clipped to the plot area. The lines are drawn into a picture of the
// paint device's size for the view's transform, a few lines at a time in the
// event loop's turns (DrawSome) before the view is shown again; a paint whose
// transform or device the picture was not drawn for draws it anew first, and a
// device that is not a raster (an SVG) gets the lines themselves.
#pragma once

#include <QChart>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QImage>
#include <QLineSeries>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QTransform>
#include <QValueAxis>

namespace tovrask {

class GameLayerLines : public QGraphicsObject {
  Q_OBJECT
 public:
  // Over the chart's plot area, below every series added after it.
  explicit GameLayerLines(QChart* chart);

  // The layers to draw, bottom first, on the axes given; none clears.
  void SetLayers(QList<QPointer<QLineSeries>> layers, QValueAxis* turns, QValueAxis* values);
  void Clear();
  const QList<QPointer<QLineSeries>>& Layers() const { return layers_; }

  // Draws further lines into the picture for `view`'s viewport until
  // `nanoseconds` have passed; true once the picture holds every line.
  bool DrawSome(QGraphicsView* view, qint64 nanoseconds);
  bool PictureComplete() const { return drawnCount_ == layers_.size() && pictureKey_.valid; }
  // How many pictures were started so far (tests: a paint that found its
  // picture drawn started none).
  int PicturesStarted() const { return picturesStarted_; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

 private:
  // What a picture was drawn for: the painter's transform of this item, the
  // device's size in pixels and its pixel ratio, the render hints.
  struct PictureKey {
    bool valid = false;
    QTransform transform;
    QSize size;
    qreal ratio = 1;
    QPainter::RenderHints hints;
    bool operator==(const PictureKey& other) const {
      return valid == other.valid && transform == other.transform && size == other.size &&
             ratio == other.ratio && hints == other.hints;
    }
  };

  void FollowPlotArea(const QRectF& plotArea);
  void Invalidate();
  void StartPicture(const PictureKey& key);
  void DrawLine(QPainter* painter, const QLineSeries& layer) const;
  bool Drawable() const;

  QChart* chart_;
  QList<QPointer<QLineSeries>> layers_;
  QPointer<QValueAxis> turns_, values_;
  QRectF plotArea_;
  QImage picture_;
  PictureKey pictureKey_;
  qsizetype drawnCount_ = 0;  // the layers drawn into the picture so far
  int picturesStarted_ = 0;
};

}  // namespace tovrask
