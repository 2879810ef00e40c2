// The UI tests' program: a QApplication on the offscreen platform (unless the
// caller chose another, as the screenshot run under Xvfb does), then GoogleTest.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/platform/window_style.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  QApplication::setApplicationName("Tovrask");
  QApplication::setStyle(new tovrask::WindowStyle);  // the program's own style
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
