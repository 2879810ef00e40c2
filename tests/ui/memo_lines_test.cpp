// A memo given its whole text at once shows the same lines, view and caret as
// one given the lines one by one.
#include "ui/memo_lines.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "qt_printers.h"

namespace tovrask::testing {
namespace {

// Caret and both scroll positions are compared as one value, so a mismatch reports all three
// numbers together.
struct View {
  int caret, vertical, horizontal;
  bool operator==(const View&) const = default;
};
// GoogleTest finds this through the argument's namespace; without it a failed comparison would
// print the struct as raw bytes.
void PrintTo(const View& view, std::ostream* out) {
  *out << "caret " << view.caret << ", view " << view.vertical << "/" << view.horizontal;
}

class MemoAssignTest : public ::testing::Test {
 protected:
  // Scroll values compare only between memos of equal size. Without wrapping, a long line widens
  // the horizontal range instead of adding rows.
  void SetUp() override {
    for (QPlainTextEdit* memo : {&byLines, &atOnce}) {
      memo->setLineWrapMode(QPlainTextEdit::NoWrap);
      memo->resize(300, 200);
    }
  }
  static View ViewOf(const QPlainTextEdit& memo) {
    return {memo.textCursor().position(), memo.verticalScrollBar()->value(),
            memo.horizontalScrollBar()->value()};
  }
  void Load(const Lines& lines) {
    // Append adds to what the memo already holds, so an earlier load has to go first; Assign
    // replaces the text by itself.
    lineList.Clear();
    for (const std::string& line : lines) lineList.Append(line);
    whole.Assign(lines);
  }
  void Show() {
    for (QPlainTextEdit* memo : {&byLines, &atOnce}) {
      memo->show();
      // A failed assertion returns from Show only; the calling test goes on.
      ASSERT_TRUE(QTest::qWaitForWindowExposed(memo));
    }
  }
  void ExpectSame(const char* when) {
    EXPECT_EQ(atOnce.toPlainText(), byLines.toPlainText()) << when;
    EXPECT_EQ(whole.All(), lineList.All()) << when;
    EXPECT_EQ(ViewOf(atOnce), ViewOf(byLines)) << when;
  }

  QPlainTextEdit byLines, atOnce;
  // Declared after the memos whose addresses they take, and so destroyed before them.
  MemoLines lineList{&byLines}, whole{&atOnce};
};

Lines Table(int count, int width) {
  Lines lines;
  // Table(2, 3) gives "0===" and "1===": the number makes each line distinct.
  for (int i = 0; i < count; ++i) lines.push_back(std::to_string(i) + std::string(width, '='));
  return lines;
}

TEST_F(MemoAssignTest, AHiddenMemoShowsTheSameViewWhenShown) {
  // The second pass loads into memos that were already shown once and still hold the narrow table.
  for (int width : {10, 300}) {
    Load(Table(316, width));
    ExpectSame("hidden");
    Show();
    ExpectSame("shown");
    byLines.hide();
    atOnce.hide();
  }
}

TEST_F(MemoAssignTest, AShownMemoFollowsTheLinesToTheBottom) {
  Show();
  const Lines cases[] = {Table(316, 300), Table(5, 10), {""}, {"", ""}, {}, {"one"}};
  for (const Lines& lines : cases) {
    // Moves both views off their last position, so agreement has to come from the load; setValue
    // clamps 3 to a shorter range.
    byLines.verticalScrollBar()->setValue(3);
    atOnce.verticalScrollBar()->setValue(3);
    Load(lines);
    ExpectSame(std::to_string(lines.size()).c_str());
  }
}

// A load is not an edit: an undo right after it neither brings back what the
// player typed before nor takes a loaded line (the last one) away.
TEST_F(MemoAssignTest, NothingALoadPutsInTheMemoCanBeUndone) {
  Show();
  const Lines cases[] = {{}, {"one"}, {"", ""}, {"ON 0 COL = 0", "ON 0 CAP = 0"}, Table(5, 10)};
  for (const Lines& lines : cases) {
    atOnce.setFocus();
    QTest::keyClicks(&atOnce, "typed");
    // Without a pending undo step from the typing, the undo below would prove nothing.
    ASSERT_TRUE(atOnce.document()->isUndoAvailable());
    whole.Assign(lines);
    const QString loaded = atOnce.toPlainText();
    atOnce.undo();
    EXPECT_EQ(atOnce.toPlainText(), loaded) << lines.size() << " lines";
    EXPECT_EQ(whole.All(), lines);
    EXPECT_FALSE(atOnce.document()->isUndoAvailable()) << lines.size() << " lines";
  }
}

}  // namespace
}  // namespace tovrask::testing
