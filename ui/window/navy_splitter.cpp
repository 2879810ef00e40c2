/*
 * Stacks panes with a solid-filled bar between neighbours; QSplitter itself calls createHandle
 * when a widget is added, and no pane can be dragged shut.
 */
#include "ui/window/navy_splitter.h"

#include <QPainter>

namespace tovrask {

void NavySplitterHandle::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), QColor(0, 0, 128));  // navy
}

NavySplitter::NavySplitter(QWidget* parent, const char* name) : QSplitter(Qt::Vertical, parent) {
  setObjectName(name);
  setHandleWidth(3);
  setChildrenCollapsible(false);
}

QSplitterHandle* NavySplitter::createHandle() {
  return new NavySplitterHandle(orientation(), this);
}

}  // namespace tovrask
