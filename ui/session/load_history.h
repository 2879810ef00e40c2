// The undo and redo of the loads: each command that replaces the inputs (Load
// variant, a double-click in the comparison or the game's overview) is one
// step of a QUndoStack.
//
// Data flow: the history listens to the session (variant_session.h): the
// variant folder before a load (variantLoading) and the inputs before and
// after it with the variant folder it set (inputsReplaced) make one step.
// Undo shows the inputs from before the load again through the session
// (RestoreInputs), with the variant folder they had; redo shows the loaded
// ones. Neither writes a file; typing in a field or the schedule keeps the
// widget's own undo. The last 100 loads are kept. After each step `stepped` says what was done, for
// the status bar.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <string>

#include "engine/saved_variant.h"

namespace tovrask {

class VariantSession;

class LoadHistory : public QObject {
  Q_OBJECT
 public:
  explicit LoadHistory(VariantSession& session);

  QUndoStack& Stack() { return stack_; }
  void Undo();
  void Redo();

 signals:
  void stepped(const QString& message);

 private:
  VariantSession& session_;
  QUndoStack stack_;
  std::string folderBefore_;  // the variant folder when the last load began
};

}  // namespace tovrask
