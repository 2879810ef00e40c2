// The planner's notes in the status bar, after the stop reason: the summary of
// the last calculation ("Fully built at turn 20 · production 12345.67") and,
// in red, that the table no longer matches the inputs.
//
// Data flow: the notes listen to the session (ui/session/variant_session.h).
// A run that starts forgets the calculation before it; one that finishes
// brings the core's RunResult, whose Trajectory the table was formatted from
// and whose summary (engine/summary.h) the note shows. A table shown without
// having been calculated (at start, after a load) comes with the session's
// check against the run of the inputs (storage/variant_folders.h,
// CheckShownTable): the same, and the notes stand as after a Calculate;
// another, and that run is a preview, which the summary names as one. An
// input edited after a calculation makes the table stale. The notes compute
// nothing themselves and tell the planner's windows of every change of the
// calculation (calculationChanged).
#pragma once

#include <QLabel>
#include <QObject>
#include <optional>

#include "engine/summary.h"
#include "engine/trajectory.h"
#include "storage/variant_folders.h"
#include "ui/session/variant_session.h"

namespace tovrask {

class StatusNotes : public QObject {
  Q_OBJECT
 public:
  // Puts the two notes after `stopReason` in its status bar's layout.
  StatusNotes(QLabel* stopReason, VariantSession& session, QObject* parent);

  // The last calculation of this session, or the run of the inputs when the
  // table shown is not theirs (a preview); none after a failed run or a load.
  const std::optional<Trajectory>& Last() const { return last_; }
  const std::optional<Summary>& LastSummary() const { return lastSummary_; }
  bool HasCalculation() const { return last_.has_value(); }
  bool RowsArePreview() const { return rowsArePreview_; }
  bool Stale() const { return stale_; }  // an input changed since the last calculation

  QString SummaryText() const { return summaryLabel_->text(); }
  QString FreshnessText() const { return freshnessLabel_->text(); }

 signals:
  void calculationChanged();

 private:
  void AttachLabels(QLabel* stopReason);
  void InputEdited();
  void RunFinished(const RunResult& result);
  void TableShown(const ShownTableCheck& check);
  void Forget();
  void Show();

  QLabel* summaryLabel_ = nullptr;
  QLabel* freshnessLabel_ = nullptr;
  std::optional<Trajectory> last_;
  std::optional<Summary> lastSummary_;
  bool rowsArePreview_ = false;
  bool stale_ = false;
};

}  // namespace tovrask
