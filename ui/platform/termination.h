// The end of the user's session: SIGTERM or SIGHUP (log-off, shut-down, a
// closed terminal) closes the main window as the user would, so its closing
// sequence saves the work; the program then ends, also from inside a dialog.
// Before there is a window (a refused second copy's message), the signal just
// ends the program. A signal handler may do almost nothing, so it only writes a
// byte into a pipe, and the event loop does the rest.
#pragma once

class QWidget;

namespace tovrask {

// Catches SIGTERM and SIGHUP from now on. Call once, after the application
// object exists and before the single-instance check, so that a signal that
// comes while the window is being built is kept until the window can close.
void CatchTermination();

// From now on the signals close `window`.
void CloseOnTermination(QWidget* window);

}  // namespace tovrask
