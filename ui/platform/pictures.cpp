/*
 * Finds pictures by name in the compiled-in table kPictures and turns them into pixmaps and icons.
 * A name may occur in several sizes: Picture picks one entry, while the icon builders below gather
 * them.
 */
#include "ui/platform/pictures.h"

#include <QImage>
#include <cstring>

#include "ui/platform/pictures_data.h"

namespace tovrask {

namespace {

QPixmap ToPixmap(const PicturePixels& picture) {
  // QImage only wraps the table's pixels, and fromImage makes the pixmap from them. Rows have no
  // padding: a width of 16 gives 64 bytes.
  const QImage image(picture.pixels, picture.width, picture.height, picture.width * 4,
                     QImage::Format_ARGB32_Premultiplied);
  return QPixmap::fromImage(image);
}

}  // namespace

QPixmap Picture(const char* name, QSize size) {
  for (int i = 0; i < kPictureCount; ++i) {
    const PicturePixels& picture = kPictures[i];
    if (std::strcmp(picture.name, name) != 0) continue;
    // An empty size accepts the first entry of that name; otherwise the match must be exact, or a
    // null pixmap results.
    if (size.isEmpty() || QSize(picture.width, picture.height) == size) return ToPixmap(picture);
  }
  return {};
}

QIcon ButtonIcon(const char* name, QSize size) {
  QIcon icon;
  icon.addPixmap(Picture(name, size));
  return icon;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int i = 0; i < kPictureCount; ++i) {
    const PicturePixels& picture = kPictures[i];
    if (std::strcmp(picture.name, "tovrask") == 0 && picture.width == picture.height)
      icon.addPixmap(ToPixmap(picture));
  }
  return icon;
}

QIcon PictureIcon(const char* name) {
  QIcon icon;
  for (int i = 0; i < kPictureCount; ++i) {
    if (std::strcmp(kPictures[i].name, name) == 0) icon.addPixmap(ToPixmap(kPictures[i]));
  }
  return icon;
}

}  // namespace tovrask
