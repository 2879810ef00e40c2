/*
 * Draws a label's text cut to the width at hand, while text() keeps the whole string. The cut form
 * is worked out anew from the current font and width on each call, so a resize needs no update.
 * Painting and the tooltip test share it.
 */
#include "ui/common/elided_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace tovrask {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  // Markup would be measured and cut as if its tags were text.
  setTextFormat(Qt::PlainText);
}

QSize ElidedLabel::minimumSizeHint() const {
  return {0, QLabel::minimumSizeHint().height()};
}

QString ElidedLabel::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  style()->drawItemText(&painter, contentsRect(),
                        QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

// A text cut short shows whole in the label's hint.
bool ElidedLabel::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip && IsElided()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(event);
}

}  // namespace tovrask
