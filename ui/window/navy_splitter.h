// The window's splitters: up-down splitters whose 3-pixel bars are navy.
//
// The bar is painted by a handle of our own, so no style sheet is needed (a
// style sheet would put the whole window under Qt's style sheet style).
#pragma once

#include <QSplitter>
#include <QSplitterHandle>

namespace tovrask {

class NavySplitterHandle : public QSplitterHandle {
  Q_OBJECT
 public:
  using QSplitterHandle::QSplitterHandle;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class NavySplitter : public QSplitter {
  Q_OBJECT
 public:
  NavySplitter(QWidget* parent, const char* name);

 protected:
  QSplitterHandle* createHandle() override;
};

}  // namespace tovrask
