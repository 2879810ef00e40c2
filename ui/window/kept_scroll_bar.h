// The memos' horizontal scroll bars: a QScrollBar that keeps the picture the
// style last drew of it and shows that picture again while nothing it shows has
// changed.
//
// A memo with both scroll bars lays out its bars again whenever the length of
// its text changes, and raising each bar over the other repaints both: during
// a run, the table's horizontal bar, whose look never changes, was drawn anew
// after every row (the style's gradients over the table's whole width, about
// a third of the run's instructions). Drawn from its kept picture it costs one
// copy of its pixels. The bar is drawn by the style itself, as before, whenever
// the look may have changed: its size, range, position, state, palette or
// style, and while the mouse is over it or a button pressed on it is held,
// since the style then shows the part under the pointer or held down.
#pragma once

#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QScrollBar>
#include <QStyle>

namespace tovrask {

class KeptScrollBar : public QScrollBar {
  Q_OBJECT
 public:
  using QScrollBar::QScrollBar;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // What the style's picture of the bar is drawn from.
  struct Look {
    QRect rect;
    int state = 0;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QPalette palette;
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    int value = 0;
    int singleStep = 0;
    int pageStep = 0;
    bool upsideDown = false;
    qreal pixelRatio = 1;
    const QStyle* style = nullptr;
    bool operator==(const Look& other) const = default;
  };
  Look CurrentLook() const;
  bool Pointed() const;
  void DrawPicture(const Look& look);

  QPixmap picture_;
  Look drawn_;
  bool kept_ = false;
  bool held_ = false;  // a mouse button pressed on the bar is held
};

}  // namespace tovrask
