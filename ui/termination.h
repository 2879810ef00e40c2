// The end of the user's session: SIGTERM or SIGHUP (log-off, shut-down, a
// closed terminal) closes the main window as the user would, so its closing
// sequence saves the work. A signal handler may do almost nothing, so it only
// writes a byte into a pipe; the event loop reads it and closes the window.
#pragma once

class QWidget;

namespace tovrask {

// From now on, SIGTERM and SIGHUP close `window`. Call once, after the window exists.
void CloseOnTermination(QWidget* window);

}  // namespace tovrask
