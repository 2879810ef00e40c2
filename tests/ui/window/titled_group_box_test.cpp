// The group box that keeps its minimum size hint answers exactly as QGroupBox
// does, before and after each input of the hint changes.
#include "ui/window/titled_group_box.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <memory>

#include "tests/ui/qt_printers.h"

namespace tovrask::testing {
namespace {

TEST(TitledGroupBoxTest, TheKeptHintIsQGroupBoxsOwnAsEachInputChanges) {
  TitledGroupBox box("Initial data : ");
  auto* layout = new QVBoxLayout(&box);
  auto* contents = new QLabel("contents");
  layout->addWidget(contents);
  const std::unique_ptr<QStyle> fusion(QStyleFactory::create("fusion"));
  const auto same = [&](const char* after) {
    const QSize kept = box.minimumSizeHint();
    EXPECT_EQ(kept, box.QGroupBox::minimumSizeHint()) << after;
    EXPECT_EQ(box.minimumSizeHint(), kept) << after << ", asked again";
  };
  same("built");
  box.setTitle("Graphic (COL, CAP) for each turn, a title much wider than the contents : ");
  same("a wider title");
  QFont bigger = box.font();
  bigger.setPointSize(bigger.pointSize() * 3);
  box.setFont(bigger);
  same("a bigger font");
  box.setCheckable(true);
  same("a check box");
  box.setFlat(true);
  same("a flat frame");
  box.setStyle(fusion.get());
  same("another style");
  contents->setMinimumSize(900, 400);
  same("wider contents");
  box.setTitle({});
  same("no title");
}

}  // namespace
}  // namespace tovrask::testing
