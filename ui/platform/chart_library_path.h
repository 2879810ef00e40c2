// Where the program looks for its chart library, libtovrask_charts.so, and
// what it tells the player when none of those places holds it.
//
// Data flow: LoadChartWindows() (chart_windows.h) walks these paths in order
// and takes the first library that loads; this file only names the places, so
// how the library's entry points are then looked up is none of its business.
#pragma once

#include <QString>
#include <QStringList>

namespace tovrask {

// The library's file name.
QString ChartLibraryFileName();

// The library's paths, in the order tried, each once:
//   1. beside the program (a copied program with its library, the build tree);
//   2. in the private library folder, by its path from the program's folder
//      (an installed program, wherever its installation was moved);
//   3. at the absolute path of the private library folder the program was
//      installed for;
//   4. at the absolute path it was built at in the build tree (a program
//      copied alone out of the build tree).
// A program run from the build tree finds its library beside itself: that
// path is listed once.
QStringList ChartLibraryCandidates();

// The same for a program in `programFolder`.
QStringList ChartLibraryCandidatesFor(const QString& programFolder);

// The message, in the window's language, when no candidate loads: it names the
// library and every folder tried, each ending in '/'.
QString ChartLibraryMissingMessage(const QStringList& candidates);

}  // namespace tovrask
