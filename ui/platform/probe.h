// The timing probe of the benchmarks: with TOVRASK_PROBE set, a program tells
// on standard output when its window has first been shown and how long its
// work took, then ends. The window program and the bare Qt programs of bench/
// use this one probe alike, so both sides are measured the same way.
//
//   TOVRASK_PROBE=shown  after the first expose of the window has been painted:
//                        "shown <wall clock, microseconds> <resident memory, kB>
//                        <width>x<height of the view>", then the event loop ends
//   TOVRASK_PROBE=run    the window laid over the screen's whole available
//                        area, as a maximize does (a bare X server has no window
//                        manager to do it); the same line, then the program's
//                        work (the window's Calculate), then "run <microseconds
//                        the work took>"
//
// The view is the widget that shows the work (the result table's text area):
// the bench gives the bare memo's text area the window's view size, so that
// both sides show the same rows.
//
// Without TOVRASK_PROBE nothing is watched and nothing is printed.
#pragma once

#include <functional>

class QWidget;

namespace tovrask::probe {

// Watches `window` as TOVRASK_PROBE asks; `work` is what "run" times, `view`
// the widget whose size is told (the window itself when none is given).
void Watch(QWidget* window, std::function<void()> work, QWidget* view = nullptr);

}  // namespace tovrask::probe
