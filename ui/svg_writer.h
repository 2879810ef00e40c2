// A paint device that writes what a QPainter draws on it as an SVG 1.1
// document, so that the window program saves vector pictures without QtSvg.
//
// Data flow: a QPainter on the writer hands each primitive to the writer's
// paint engine, which maps it through the painter's transform into the
// picture's pixels and appends one element: paths, polygons, lines, rectangles
// and ellipses with their pen and brush, texts as <text> in their font, and
// pixmaps and images as <image> holding a PNG. Changes of the clip open a group
// clipped to it. Document() gives the finished file once the painter has ended.
#pragma once

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

namespace tovrask {

class SvgPaintEngine;

class SvgWriter : public QPaintDevice {
 public:
  // `dpiX`/`dpiY` are the dots per inch fonts are laid out at: those of the
  // widget drawn, so that its texts keep their size and place.
  SvgWriter(QSize size, int dpiX, int dpiY, const QString& title);
  ~SvgWriter() override;

  QPaintEngine* paintEngine() const override;
  QByteArray Document() const;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize size_;
  int dpiX_;
  int dpiY_;
  std::unique_ptr<SvgPaintEngine> engine_;
};

}  // namespace tovrask
