// The kept scroll bar looks exactly as QScrollBar does, in every state and
// after each change, and a run draws the table's horizontal bar from the style
// only when its look changes, not once per row.
#include "ui/window/kept_scroll_bar.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "tests/ui/qt_printers.h"
#include "tests/ui/ui_fixture.h"

namespace tovrask::testing {
namespace {

struct BarChange {
  const char* what;
  std::function<void(QScrollBar&)> apply;
};

const BarChange kChanges[] = {
    {"as built", [](QScrollBar&) {}},
    {"a range", [](QScrollBar& bar) { bar.setRange(0, 500); }},
    {"a value", [](QScrollBar& bar) { bar.setValue(120); }},
    {"the same value again", [](QScrollBar& bar) { bar.setValue(120); }},
    {"a page step", [](QScrollBar& bar) { bar.setPageStep(300); }},
    {"the end", [](QScrollBar& bar) { bar.setValue(bar.maximum()); }},
    {"a wider bar", [](QScrollBar& bar) { bar.resize(700, bar.height()); }},
    {"disabled", [](QScrollBar& bar) { bar.setEnabled(false); }},
    {"enabled", [](QScrollBar& bar) { bar.setEnabled(true); }},
    {"right to left", [](QScrollBar& bar) { bar.setLayoutDirection(Qt::RightToLeft); }},
    {"inverted", [](QScrollBar& bar) { bar.setInvertedAppearance(true); }},
    {"another palette",
     [](QScrollBar& bar) {
       QPalette palette = bar.palette();
       palette.setColor(QPalette::Button, QColor(200, 40, 40));
       palette.setColor(QPalette::Window, QColor(20, 120, 20));
       bar.setPalette(palette);
     }},
    {"no range", [](QScrollBar& bar) { bar.setRange(0, 0); }},
};

// Each change is made to both bars; the kept bar, drawn again, shows what
// QScrollBar shows.
TEST(KeptScrollBarTest, LooksAsQScrollBarAfterEachChange) {
  for (const bool filled : {false, true}) {
    QScrollBar plain(Qt::Horizontal);
    KeptScrollBar kept(Qt::Horizontal);
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&plain), static_cast<QScrollBar*>(&kept)}) {
      bar->setAutoFillBackground(filled);
      bar->resize(400, 16);
      bar->setRange(0, 100);
    }
    for (const BarChange& change : kChanges) {
      change.apply(plain);
      change.apply(kept);
      EXPECT_EQ(kept.grab().toImage(), plain.grab().toImage())
          << change.what << (filled ? ", filled" : "");
    }
  }
}

// The mouse resting on the slider, then on an arrow: the style shows the part
// under the pointer, so the kept bar is drawn by the style as QScrollBar is.
TEST(KeptScrollBarTest, LooksAsQScrollBarWhileTheMouseIsOnIt) {
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
  QScrollBar plain(Qt::Horizontal);
  KeptScrollBar kept(Qt::Horizontal);
  for (QScrollBar* bar : {static_cast<QScrollBar*>(&plain), static_cast<QScrollBar*>(&kept)}) {
    bar->setStyle(fusion.get());
    bar->resize(400, 16);
    bar->setRange(0, 100);
    bar->grab();  // the kept bar keeps this picture
  }
  for (const QPoint at : {QPoint(60, 8), QPoint(4, 8), QPoint(396, 8)}) {
    for (QScrollBar* bar : {static_cast<QScrollBar*>(&plain), static_cast<QScrollBar*>(&kept)}) {
      bar->setAttribute(Qt::WA_UnderMouse, true);
      QHoverEvent move(QEvent::HoverMove, at, bar->mapToGlobal(at), at);
      QApplication::sendEvent(bar, &move);
    }
    EXPECT_EQ(kept.grab().toImage(), plain.grab().toImage()) << at.x();
  }
}

// Counts the scroll bar drawings that the style is asked for.
class CountingStyle : public QProxyStyle {
 public:
  CountingStyle() : QProxyStyle(QStyleFactory::create("fusion")) {}
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    if (control == CC_ScrollBar) ++drawings;
    QProxyStyle::drawComplexControl(control, option, painter, widget);
  }
  mutable int drawings = 0;
};

// Each row lays the table's scroll bars out again, which repaints both; the
// horizontal bar's look does not change while the rows grow downwards.
TEST_F(FormTest, ARunDrawsTheTablesHorizontalBarOnlyWhenItsLookChanges) {
  Form().resize(800, 700);
  Form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  WidgetOf<QLineEdit>(Field::Pop)->setText("0");                // 301 computed turns
  WidgetOf<QCheckBox>(Option::Terraforming)->setChecked(true);  // wide rows
  QScrollBar* bar = WidgetOf<QPlainTextEdit>(Memo::Table)->horizontalScrollBar();
  CountingStyle style;
  bar->setStyle(&style);
  QApplication::processEvents();
  style.drawings = 0;
  QTest::mouseClick(WidgetOf<QToolButton>(Part::CalculateButton), Qt::LeftButton);
  EXPECT_EQ(MemoLinesOf(Memo::Table).size(), 317u);
  EXPECT_LT(style.drawings, 5) << "drawn anew for each row";
  bar->setStyle(nullptr);
}

}  // namespace
}  // namespace tovrask::testing
