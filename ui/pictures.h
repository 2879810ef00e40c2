// The program's pictures: SVG drawings built into the program, rendered to
// pixmaps (so no image plugin is needed at run time).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tovrask {

// Builds the pictures into a program that links the window layer statically.
void InitPictures();

QPixmap SvgPixmap(const QString& resource, const QSize& size);
QIcon SvgIcon(const QString& resource);

}  // namespace tovrask
