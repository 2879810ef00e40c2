/*
 * Renders a chart view to SVG or PNG bytes and writes them to a file. The file name's suffix alone
 * picks the format, which is why the dialog's step adds one where the user typed none. The whole
 * picture is built in memory before the file is written.
 */
#include "ui/charts/chart_image.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QSvgGenerator>

#include "ui/common/cp1251_input.h"

namespace tovrask {

namespace {

// The view in vectors, pixel for pixel where it is shown: its background, then
// the chart drawn into the view's viewport, one user unit to a pixel.
QByteArray SvgBytes(QChartView* view, const QString& title) {
  QBuffer buffer;
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(view->size());
  svg.setViewBox(QRect(QPoint(0, 0), view->size()));
  svg.setResolution(view->logicalDpiX());
  svg.setTitle(title);
  QPainter painter(&svg);
  const QWidget* viewport = view->viewport();
  painter.fillRect(QRect(QPoint(0, 0), view->size()),
                   viewport->palette().brush(viewport->backgroundRole()));
  view->render(&painter, QRectF(viewport->geometry()), viewport->rect());
  // The generator writes out its document when painting ends, so the buffer may be read only after
  // this.
  painter.end();
  return buffer.data();
}

}  // namespace

std::optional<QString> AskChartImageFile(QWidget* parent, const QString& suggested) {
  QString filter;
  const QString file = QFileDialog::getSaveFileName(
      parent, QCoreApplication::translate("ChartImage", "Save image"), suggested,
      QCoreApplication::translate("ChartImage", "PNG image (*.png)") + ";;" +
          QCoreApplication::translate("ChartImage", "SVG image (*.svg)"),
      &filter);
  if (file.isEmpty()) return std::nullopt;
  // The name "growth" becomes "growth.svg" or "growth.png". The test looks for "svg" in the
  // translated filter text, so a translation of the SVG filter has to keep those letters.
  if (QFileInfo(file).suffix().isEmpty()) return file + (filter.contains("svg") ? ".svg" : ".png");
  return file;
}

QByteArray ChartImageBytes(QChartView* view, const QString& title, const QString& file) {
  if (QFileInfo(file).suffix().compare("svg", Qt::CaseInsensitive) == 0)
    return SvgBytes(view, title);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  view->grab().save(&buffer, "PNG");
  return bytes;
}

void SaveChartImage(QChartView* view, const QString& title, const QString& file) {
  WriteChosenFile(file, ChartImageBytes(view, title, file).toStdString());
}

}  // namespace tovrask
