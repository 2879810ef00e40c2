/*
 * Paints many line series as one scene item by keeping them in a cached image. SetLayers stores
 * the series and axes and drops the old image. DrawSome then fills a new one in timed slices, and
 * paint finishes what is left and copies the image to the device. Both share the image, its key
 * and the count of layers drawn, so either can continue where the other stopped. A change of
 * layers or plot area resets all three.
 */
#include "ui/game/game_layer_lines.h"

#include <QElapsedTimer>
#include <QGraphicsView>
#include <QPaintEngine>
#include <algorithm>

namespace tovrask {

namespace {

// The stacking value that the chart library gives the items of its series:
// equal values stack in the order of insertion, so the lines, made before any
// series, lie below the game's own lines and markers.
constexpr qreal kSeriesZValue = 4;

// The series' points on a plot area of `size` spanning the axes' ranges, as
// the chart library maps them.
QList<QPointF> PlotPoints(const QList<QPointF>& points, QSizeF size, const QValueAxis& turns,
                          const QValueAxis& values) {
  const qreal xd = turns.max() - turns.min();
  const qreal yd = values.max() - values.min();
  // An axis of zero length would divide by zero below; the empty list makes DrawLine draw nothing.
  if (qFuzzyIsNull(xd) || qFuzzyIsNull(yd)) return {};
  const qreal deltaX = size.width() / xd;
  const qreal deltaY = size.height() / yd;
  QList<QPointF> mapped(points.size());
  for (qsizetype i = 0; i < points.size(); ++i) {
    mapped[i].setX((points[i].x() - turns.min()) * deltaX);
    // Screen y grows downwards, so values are flipped: with height 200 and an axis of 0 to 50,
    // value 10 lands at 200 - 10 * 4 = 160.
    mapped[i].setY(size.height() - (points[i].y() - values.min()) * deltaY);
  }
  return mapped;
}

}  // namespace

GameLayerLines::GameLayerLines(QChart* chart) : QGraphicsObject(chart), chart_(chart) {
  setZValue(kSeriesZValue);
  setAcceptedMouseButtons(Qt::NoButton);
  connect(chart_, &QChart::plotAreaChanged, this, &GameLayerLines::FollowPlotArea);
  FollowPlotArea(chart_->plotArea());
}

void GameLayerLines::SetLayers(QList<QPointer<QLineSeries>> layers, QValueAxis* turns,
                               QValueAxis* values) {
  layers_ = std::move(layers);
  turns_ = turns;
  values_ = values;
  // FollowPlotArea returns early when the area has not changed, so Invalidate is still called
  // after it.
  FollowPlotArea(chart_->plotArea());
  Invalidate();
}

void GameLayerLines::Clear() {
  SetLayers({}, nullptr, nullptr);
}

void GameLayerLines::FollowPlotArea(const QRectF& plotArea) {
  if (plotArea == plotArea_) return;
  // Must precede the change of plotArea_, since boundingRect is computed from it and the scene
  // needs the old bounds first.
  prepareGeometryChange();
  plotArea_ = plotArea;
  setPos(plotArea.topLeft());
  Invalidate();
}

void GameLayerLines::Invalidate() {
  picture_ = QImage();
  // A default key has valid false and so matches no key built for a view or painter; the next
  // DrawSome or paint starts a new picture.
  pictureKey_ = {};
  drawnCount_ = 0;
  update();
}

bool GameLayerLines::Drawable() const {
  return !layers_.isEmpty() && turns_ && values_;
}

QRectF GameLayerLines::boundingRect() const {
  return QRectF(QPointF(0, 0), plotArea_.size()).adjusted(-1, -1, 1, 1);
}

// One layer as the chart library draws a line series of a solid pen: segment
// by segment, clipped to the plot area widened by the part of a pixel that
// keeps lines along its edges.
void GameLayerLines::DrawLine(QPainter* painter, const QLineSeries& layer) const {
  const QList<QPointF> points = PlotPoints(layer.points(), plotArea_.size(), *turns_, *values_);
  QRectF clipRect(QPointF(0, 0), plotArea_.size());
  // With x at 10.3 and a width of 400.2, x1 is 0.3 and x2 is 0.7, so the clip runs from -0.3 to
  // 400.9. Each widening stays below the one pixel that boundingRect adds.
  const qreal x1 = pos().x() - int(pos().x());
  const qreal y1 = pos().y() - int(pos().y());
  const qreal x2 = (clipRect.width() + 0.5) - int(clipRect.width() + 0.5);
  const qreal y2 = (clipRect.height() + 0.5) - int(clipRect.height() + 0.5);
  clipRect.adjust(-x1, -y1, std::max(x1, x2), std::max(y1, y2));
  painter->save();
  painter->setPen(layer.pen());
  painter->setClipRect(clipRect);
  for (qsizetype i = 1; i < points.size(); ++i) painter->drawLine(points[i - 1], points[i]);
  painter->restore();
}

void GameLayerLines::StartPicture(const PictureKey& key) {
  picture_ = QImage(key.size, QImage::Format_ARGB32_Premultiplied);
  picture_.setDevicePixelRatio(key.ratio);
  // A new QImage holds uninitialized pixels.
  picture_.fill(Qt::transparent);
  pictureKey_ = key;
  drawnCount_ = 0;
  ++picturesStarted_;
}

bool GameLayerLines::DrawSome(QGraphicsView* view, qint64 nanoseconds) {
  if (!Drawable()) return true;
  const QWidget* viewport = view->viewport();
  const qreal ratio = viewport->devicePixelRatio();
  // Built to equal the key paint derives from its painter; a differing field would make paint
  // discard this work.
  PictureKey key{.valid = true,
                 .transform = deviceTransform(view->viewportTransform()),
                 .size = viewport->size() * ratio,
                 .ratio = ratio,
                 .hints = view->renderHints()};
  if (!(key == pictureKey_)) StartPicture(key);
  QElapsedTimer clock;
  clock.start();
  QPainter painter(&picture_);
  painter.setRenderHints(key.hints);
  painter.setWorldTransform(key.transform);
  // The time is checked between layers, so a long layer can overrun the limit.
  while (drawnCount_ < layers_.size() && clock.nsecsElapsed() < nanoseconds) {
    if (const QLineSeries* layer = layers_[drawnCount_]) DrawLine(&painter, *layer);
    // A deleted series counts too, or the picture would never be complete.
    ++drawnCount_;
  }
  return PictureComplete();
}

void GameLayerLines::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (!Drawable()) return;
  if (painter->paintEngine()->type() != QPaintEngine::Raster) {  // vectors stay vectors
    for (const QPointer<QLineSeries>& layer : layers_)
      if (layer) DrawLine(painter, *layer);
    return;
  }
  const QPaintDevice* device = painter->device();
  const qreal ratio = device->devicePixelRatio();
  const PictureKey key{.valid = true,
                       .transform = painter->worldTransform(),
                       .size = QSize(device->width(), device->height()) * ratio,
                       .ratio = ratio,
                       .hints = painter->renderHints()};
  if (!(key == pictureKey_)) StartPicture(key);
  if (drawnCount_ < layers_.size()) {
    QPainter drawing(&picture_);
    drawing.setRenderHints(key.hints);
    drawing.setWorldTransform(key.transform);
    for (; drawnCount_ < layers_.size(); ++drawnCount_)
      if (const QLineSeries* layer = layers_[drawnCount_]) DrawLine(&drawing, *layer);
  }
  painter->save();
  // The picture already contains the item's transform; under the painter's own it would be applied
  // twice.
  painter->setWorldTransform(QTransform());
  painter->drawImage(QPointF(0, 0), picture_);
  painter->restore();
}

}  // namespace tovrask
