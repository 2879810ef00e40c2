#include "ui/session/load_history.h"

#include <QUndoCommand>
#include <utility>

#include "ui/common/cp1251_input.h"
#include "ui/session/variant_session.h"

namespace tovrask {
namespace {

// Each step keeps two whole variants, tables and schedules included.
constexpr int kStepsKept = 100;

// One load: the inputs and variant folder before it and after it.
class LoadStep : public QUndoCommand {
 public:
  struct Side {
    SavedVariant inputs;
    std::string folder;
  };
  LoadStep(VariantSession& session, Side before, Side after)
      : session_(session), before_(std::move(before)), after_(std::move(after)) {
    setText(after_.folder.empty() ? LoadHistory::tr("load") : FromCp1251(after_.folder));
  }

  void undo() override { session_.RestoreInputs(before_.inputs, before_.folder); }
  // The load itself was the first redo; the later ones show its inputs again.
  void redo() override {
    if (std::exchange(first_, false)) return;
    session_.RestoreInputs(after_.inputs, after_.folder);
  }

 private:
  VariantSession& session_;
  Side before_, after_;
  bool first_ = true;
};

}  // namespace

LoadHistory::LoadHistory(VariantSession& session) : QObject(&session), session_(session) {
  stack_.setUndoLimit(kStepsKept);
  connect(&session_, &VariantSession::variantLoading, this,
          [this] { folderBefore_ = session_.Context().variantDir; });
  connect(&session_, &VariantSession::inputsReplaced, this,
          [this](const SavedVariant& before, const SavedVariant& after) {
            stack_.push(new LoadStep(session_, {before, folderBefore_},
                                     {after, session_.Context().variantDir}));
          });
}

void LoadHistory::Undo() {
  if (!stack_.canUndo() || session_.Running()) return;
  const QString folder = stack_.undoText();
  stack_.undo();
  emit stepped(tr("Load undone: the inputs are back as they were before loading %1").arg(folder));
}

void LoadHistory::Redo() {
  if (!stack_.canRedo() || session_.Running()) return;
  const QString folder = stack_.redoText();
  stack_.redo();
  emit stepped(tr("Load redone: the inputs of %1 are back").arg(folder));
}

}  // namespace tovrask
