/*
 * Renders SVG drawings from the program's resources onto transparent pixmaps and gathers several
 * sizes into an icon, once InitPictures() has registered the resources.
 */
#include "ui/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

// Q_INIT_RESOURCE must stand outside any namespace.
static void InitTovraskResource() {
  Q_INIT_RESOURCE(tovrask);
}

namespace tovrask {

void InitPictures() {
  InitTovraskResource();
}

QPixmap SvgPixmap(const QString& resource, const QSize& size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  QSvgRenderer(resource).render(&painter);
  return picture;
}

QIcon SvgIcon(const QString& resource) {
  QIcon icon;
  // Each size is drawn from the SVG itself, so small sides are not scaled-down bitmaps.
  for (int side : {16, 20, 24, 32, 48, 64, 128}) icon.addPixmap(SvgPixmap(resource, {side, side}));
  return icon;
}

}  // namespace tovrask
