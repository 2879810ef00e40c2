// A label for a status text of any length: it takes no more width than its
// layout gives it, so a long text never widens its window; a text that does
// not fit is drawn cut short with "…", and its hint shows the whole text.
#pragma once

#include <QLabel>

namespace tovrask {

class ElidedLabel : public QLabel {
 public:
  explicit ElidedLabel(QWidget* parent = nullptr);

  // Wants the whole text's width but makes do with none.
  QSize minimumSizeHint() const override;
  // The text as drawn: whole, or cut short to the label's width.
  QString ShownText() const;
  bool IsElided() const { return ShownText() != text(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
};

}  // namespace tovrask
