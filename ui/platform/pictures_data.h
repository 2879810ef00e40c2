// The program's pictures as pixels, rendered from ui/platform/icons at build time by
// render_pictures (the program itself never reads an image file).
#pragma once

namespace tovrask {

struct PicturePixels {
  const char* name;  // the drawing's file name without ".svg"
  int width;
  int height;
  const unsigned char* pixels;  // premultiplied ARGB32, rows without padding
};

extern const PicturePixels kPictures[];
extern const int kPictureCount;

}  // namespace tovrask
