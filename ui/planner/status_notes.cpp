/*
 * Turns session signals into the text of two labels. The slots first rewrite the shared state
 * (last_, lastSummary_ and the two flags), then call Show, which derives both texts from that
 * state alone. Where the calculation itself changed, calculationChanged goes out last, so
 * listeners find the new state and texts in place. An edit touches only staleness and emits
 * nothing.
 */
#include "ui/planner/status_notes.h"

#include <QBoxLayout>

#include "ui/common/cp1251_input.h"
#include "ui/common/elided_label.h"

namespace tovrask {

StatusNotes::StatusNotes(QLabel* stopReason, VariantSession& session, QObject* parent)
    : QObject(parent) {
  // The labels must exist before a signal can arrive, because Show writes to both without a null
  // check.
  AttachLabels(stopReason);
  connect(&session, &VariantSession::inputsEdited, this, &StatusNotes::InputEdited);
  connect(&session, &VariantSession::runStarted, this, &StatusNotes::Forget);
  connect(&session, &VariantSession::runFinished, this, &StatusNotes::RunFinished);
  connect(&session, &VariantSession::variantLoading, this, &StatusNotes::Forget);
  connect(&session, &VariantSession::tableShown, this, &StatusNotes::TableShown);
}

void StatusNotes::AttachLabels(QLabel* stopReason) {
  summaryLabel_ = new ElidedLabel;
  summaryLabel_->setObjectName("LabelSummary");
  summaryLabel_->setTextFormat(Qt::PlainText);
  freshnessLabel_ = new ElidedLabel;
  freshnessLabel_->setObjectName("LabelFreshness");
  freshnessLabel_->setTextFormat(Qt::PlainText);
  QPalette palette = freshnessLabel_->palette();
  palette.setColor(QPalette::WindowText, QColor(160, 0, 0));
  freshnessLabel_->setPalette(palette);
  auto* layout =
      stopReason ? qobject_cast<QBoxLayout*>(stopReason->parentWidget()->layout()) : nullptr;
  // Without a box layout around the stop reason the labels are placed nowhere, but they exist, so
  // Show and the text getters still work.
  if (!layout) return;
  const int at = layout->indexOf(stopReason);
  // Each insertion shifts what follows, so the offsets climb: with the stop reason at index 2, the
  // summary lands at 4 and the freshness note at 6.
  layout->insertSpacing(at + 1, 12);
  layout->insertWidget(at + 2, summaryLabel_);
  layout->insertSpacing(at + 3, 12);
  layout->insertWidget(at + 4, freshnessLabel_);
}

void StatusNotes::InputEdited() {
  // With no calculation there is nothing to outdate, and further edits of a stale table would only
  // redraw the same text.
  if (!last_ || stale_) return;
  stale_ = true;
  Show();
}

void StatusNotes::Forget() {
  last_.reset();
  lastSummary_.reset();
  rowsArePreview_ = false;
  stale_ = false;
  Show();
  emit calculationChanged();
}

void StatusNotes::RunFinished(const RunResult& result) {
  last_ = result.trajectory;
  lastSummary_ = Summarize(*last_);
  rowsArePreview_ = false;
  stale_ = false;
  Show();
  emit calculationChanged();
}

// Printed by the inputs: as after a Calculate of them. Not printed by them:
// as after an edit, with the inputs' run as a preview.
void StatusNotes::TableShown(const ShownTableCheck& check) {
  last_.reset();
  lastSummary_.reset();
  if (check.run) {
    last_ = check.run->trajectory;
    lastSummary_ = Summarize(*last_);
  }
  // A mismatched table whose check brought no run is stale without being a preview, since there is
  // no summary to label.
  rowsArePreview_ = check.shown && !check.matches && last_.has_value();
  stale_ = check.shown && !check.matches;
  Show();
  emit calculationChanged();
}

// "Fully built at turn 20 · production 12345.67", and the terraforming end.
void StatusNotes::Show() {
  freshnessLabel_->setText(stale_ ? tr("The table no longer matches the inputs (F9 calculates)")
                                  : QString());
  if (!lastSummary_) {
    summaryLabel_->clear();
    return;
  }
  const Summary& summary = *lastSummary_;
  QStringList parts;
  parts << (summary.full_build_turn ? tr("Fully built at turn %1").arg(*summary.full_build_turn)
                                    : tr("Not fully built"));
  parts << tr("production %1").arg(NumberText(summary.total_production));
  if (summary.terraforming_end_turn) {
    parts << tr("terraforming ended at turn %1 (%2)")
                 .arg(*summary.terraforming_end_turn)
                 .arg(FromCp1251(summary.terraforming_end));
  }
  const QString text = parts.join(QString::fromUtf8(" · "));
  summaryLabel_->setText(rowsArePreview_ ? tr("Preview: %1").arg(text) : text);
}

}  // namespace tovrask
