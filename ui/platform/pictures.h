// The program's pictures: drawings rendered at build time into the pixels the
// window draws (pictures_data.h), so no image file is read and no image plugin
// is loaded at run time.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace tovrask {

// The picture `name` ("calculate", "load", "save", "about", "tovrask",
// "fusion_groupbox", "toolbar_extension") at `size`, or at its first size when `size` is empty; a
// null pixmap for a picture or size that was not rendered.
QPixmap Picture(const char* name, QSize size = {});

// A speed button's icon: the picture at the one size the button draws.
QIcon ButtonIcon(const char* name, QSize size);

// The window's icon, at every size the window system may ask for.
QIcon ProgramIcon();

// The picture `name` as an icon, at every size it was rendered at.
QIcon PictureIcon(const char* name);

}  // namespace tovrask
