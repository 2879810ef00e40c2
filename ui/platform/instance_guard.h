// The single-instance guard: one running copy per executable file name and user.
//
// The marker lives in the user's runtime folder ($XDG_RUNTIME_DIR, else a
// private $TMPDIR/tovrask-<uid>/, created with mode 0700) as "<file
// name>.lock". Any user may create that name in the temporary folder first, so
// it serves only as a real folder of this user's, closed to others; otherwise
// the copy refuses to start with its own message and a non-zero exit status. Every copy that holds
// the marker holds a shared lock (flock) on that file: the running copy for its whole life, a
// refused copy while its message shows. A copy runs only when nobody holds the marker, which it
// tests with an exclusive lock while it alone holds "<file name>.guard", so of two copies started
// at once exactly one runs. The system lets go of the locks when a process ends, however it ends.
//
// The running copy listens on the local socket "<file name>.socket" in the
// same folder; a refused copy connects there, which asks the running copy to
// raise and activate its window, before it shows its own message. (A plain
// Unix socket: Qt's local sockets would bring the whole network module and
// its Kerberos and proxy libraries into every start.)
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;
class QWidget;

namespace tovrask {

// FolderRefused: the private folder in the temporary folder is not this user's
// own; MarkerFailed: any other failure to take the marker.
enum class InstanceState { OnlyCopy, AlreadyRunning, MarkerFailed, FolderRefused };

// The executable's file name, with its extension and without its folder.
QString ExecutableFileName();

// The folder that holds the lock files; empty when no safe folder is found.
QString LockFolder();

// The private folder in the temporary folder when it is the reason that no
// safe folder is found; empty otherwise.
QString UnsafeLockFolder();

// The marker of `fileName`, held while the object lives.
class InstanceMarker {
 public:
  explicit InstanceMarker(const QString& fileName);
  ~InstanceMarker();
  InstanceMarker(const InstanceMarker&) = delete;
  InstanceMarker& operator=(const InstanceMarker&) = delete;

  InstanceState State() const { return state_; }

 private:
  int fd_ = -1;
  InstanceState state_ = InstanceState::MarkerFailed;
};

// Takes the marker for `fileName`: held for the life of the process when this
// is the only copy, let go at once otherwise.
InstanceState AcquireInstanceMarker(const QString& fileName);

// The user's message for a refused start.
QString InstanceMessage(InstanceState state, const QString& fileName);

// OnlyCopy when this process may go on. A refused copy asks the running one
// to raise its window; with `showMessages` it then explains the refusal,
// holding the marker until the message is closed: in a message box, or on
// stderr when TOVRASK_NO_MESSAGE_BOX=1.
InstanceState CheckSingleInstance(bool showMessages);

// The exit status of a copy refused with `state`: 0 when another copy runs,
// 1 when the guard itself failed.
int RefusedExitStatus(InstanceState state);

// The running copy's end of the raise requests for `fileName`.
class RaiseListener : public QObject {
  Q_OBJECT
 public:
  RaiseListener(const QString& fileName, std::function<void()> raise, QObject* parent = nullptr);
  ~RaiseListener() override;
  bool IsListening() const { return fd_ >= 0; }

 private:
  void TakeRequests();

  int fd_ = -1;
  QByteArray path_;
  QSocketNotifier* notifier_ = nullptr;
  std::function<void()> raise_;
};

// Asks the running copy of `fileName` to raise its window; false when none answers.
bool AskRunningCopyToRaise(const QString& fileName);

// Shows `window` as it was before it was minimized, on top and active; a modal
// dialog open over it comes along.
void RaiseAndActivate(QWidget* window);

}  // namespace tovrask
