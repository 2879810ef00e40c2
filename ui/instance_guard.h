// The single-instance guard: one running copy per executable file name and user.
//
// The marker is an exclusive lock (flock) on "<file name>.lock" in the user's
// runtime folder ($XDG_RUNTIME_DIR, else a private /tmp/tovrask-<uid>/). The
// lock is held by an open descriptor that is never closed, so the system
// releases it when the process ends, however it ends.
#pragma once

#include <QString>
#include <functional>

namespace tovrask {

enum class InstanceState { OnlyCopy, AlreadyRunning, MarkerFailed };

// The executable's file name, with its extension and without its folder.
QString ExecutableFileName();

// The folder that holds the lock files; empty when no safe folder is found.
QString LockFolder();

// Takes the marker for `fileName` (held for the life of the process on success).
InstanceState AcquireInstanceMarker(const QString& fileName);

// The user's message for a refused start.
QString InstanceMessage(InstanceState state, const QString& fileName);

// True when this process may go on. With `showMessages`, a refusal is explained
// first: in a message box, or on stderr when TOVRASK_NO_MESSAGE_BOX=1.
bool CheckSingleInstance(bool showMessages);

}  // namespace tovrask
