// "Save image…" of the chart windows: the chart view as it is shown, as PNG or
// as SVG by the file's suffix (in either case), written whole through the
// core's atomic file write.
//
// Data flow: a window hands over its chart view, its title and the file the
// player chose (AskChartImageFile, or a test's choice); the picture is taken
// from the view alone. QSvgGenerator is linked by the chart library only.
#pragma once

#include <QChartView>
#include <QString>
#include <QWidget>
#include <optional>

namespace tovrask {

// The save dialog on `suggested`; a name without a suffix gets the chosen
// filter's. None: cancelled.
std::optional<QString> AskChartImageFile(QWidget* parent, const QString& suggested);

// The view's picture: SVG for a ".svg" file, else PNG.
QByteArray ChartImageBytes(QChartView* view, const QString& title, const QString& file);

// Writes the picture to `file`. Throws TovraskError("Cannot create file …")
// when it cannot be written.
void SaveChartImage(QChartView* view, const QString& title, const QString& file);

}  // namespace tovrask
