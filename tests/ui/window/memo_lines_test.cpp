// A memo given its whole text at once shows the same lines, view and caret as
// one given the lines one by one; a run reads a memo's lines out of its
// document once, however many of them it marks.
#include "ui/window/memo_lines.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include "engine/run.h"
#include "tests/ui/qt_printers.h"

namespace tovrask::testing {
namespace {

struct View {
  int caret, vertical, horizontal;
  bool operator==(const View&) const = default;
};
void PrintTo(const View& view, std::ostream* out) {
  *out << "caret " << view.caret << ", view " << view.vertical << "/" << view.horizontal;
}

class MemoAssignTest : public ::testing::Test {
 protected:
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
    lineList.Clear();
    for (const std::string& line : lines) lineList.Append(line);
    whole.Assign(lines);
  }
  void Show() {
    for (QPlainTextEdit* memo : {&byLines, &atOnce}) {
      memo->show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(memo));
    }
  }
  void ExpectSame(const char* when) {
    EXPECT_EQ(atOnce.toPlainText(), byLines.toPlainText()) << when;
    EXPECT_EQ(whole.All(), lineList.All()) << when;
    EXPECT_EQ(ViewOf(atOnce), ViewOf(byLines)) << when;
  }

  QPlainTextEdit byLines, atOnce;
  MemoLines lineList{&byLines}, whole{&atOnce};
};

Lines Table(int count, int width) {
  Lines lines;
  for (int i = 0; i < count; ++i) lines.push_back(std::to_string(i) + std::string(width, '='));
  return lines;
}

TEST_F(MemoAssignTest, AHiddenMemoShowsTheSameViewWhenShown) {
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
    ASSERT_TRUE(atOnce.document()->isUndoAvailable());
    whole.Assign(lines);
    const QString loaded = atOnce.toPlainText();
    atOnce.undo();
    EXPECT_EQ(atOnce.toPlainText(), loaded) << lines.size() << " lines";
    EXPECT_EQ(whole.All(), lines);
    EXPECT_FALSE(atOnce.document()->isUndoAvailable()) << lines.size() << " lines";
  }
}

// `count` orders, each fourth one faulty, spread over the first 300 turns.
Lines ScheduleWithFaultyLines(int count) {
  Lines lines;
  for (int k = 0; k < count; ++k) {
    const std::string turn = std::to_string(k % 300 + 1);
    lines.push_back("ON " + turn + (k % 4 == 3 ? " IND = 5" : " COL = 0"));
  }
  return lines;
}

// The memo's lines as its document holds them, read by an adapter of its own.
Lines DocumentLines(QPlainTextEdit* memo) {
  return MemoLines(memo).All();
}

// The marks of a run replace one line each: the lines read before stay, so a
// run that marks a quarter of a big schedule reads it out of the document
// once, not once per mark.
TEST(MemoLinesTest, ARunReadsTheScheduleOutOfTheDocumentOnce) {
  QPlainTextEdit memo;
  MemoLines schedule(&memo);
  const Lines orders = ScheduleWithFaultyLines(2000);
  schedule.Assign(orders);
  CalcRequest request;
  request.size = request.res = request.col = request.ind = request.cap = "0";
  request.size = "1000";
  request.pop = "500";
  request.terraforming = true;  // never fully built: 301 computed turns
  const RunResult outcome = RunCalculation(request, schedule, {});
  ASSERT_EQ(outcome.computedTurns, 301);

  EXPECT_EQ(schedule.FullReads(), 1);
  Lines marked = orders;
  for (std::size_t k = 3; k < marked.size(); k += 4)
    marked[k] = ";" + marked[k] + " -> Error. Unknown TypeCargo (COL or CAP)";
  EXPECT_EQ(schedule.All(), marked);
  EXPECT_EQ(DocumentLines(&memo), marked);
}

// A replaced line reads back as the document now holds it, and so do the
// lines around it; a text that splits the line is read out afresh.
TEST(MemoLinesTest, TheLinesReadBackAsTheDocumentHoldsThemAfterAReplacement) {
  struct Case {
    Lines before;
    int index;
    std::string text;
    Lines after;
  };
  const Case cases[] = {
      {{"a", "b", "c"}, 1, "changed", {"a", "changed", "c"}},
      {{"a", "b", "c"}, 0, "", {"", "b", "c"}},
      {{"a", "b", "c"}, 2, "\xC7\xE5\xEC\xEB\xFF", {"a", "b", "\xC7\xE5\xEC\xEB\xFF"}},
      {{"a", "b", "c"}, 1, "x\ny", {"a", "x", "y", "c"}},
      {{"", ""}, 1, "second", {"", "second"}},
  };
  for (const Case& c : cases) {
    QPlainTextEdit memo;
    MemoLines lines(&memo);
    lines.Assign(c.before);
    ASSERT_EQ(lines.All(), c.before);  // read once before the replacement
    lines.Replace(c.index, c.text);
    EXPECT_EQ(lines.All(), c.after) << c.text;
    EXPECT_EQ(DocumentLines(&memo), c.after) << c.text;
  }
}

// The revision moves on with every change, the player's typing and undo
// included, so a run never takes an edited schedule for the one it scanned.
TEST(MemoLinesTest, TheRevisionMovesOnWithEveryChange) {
  QPlainTextEdit memo;
  MemoLines lines(&memo);
  unsigned long long seen = lines.Revision();
  auto movedOn = [&] {
    const unsigned long long now = lines.Revision();
    const bool moved = now != seen;
    seen = now;
    return moved;
  };
  lines.Append("");  // the one empty line: the document stays empty
  EXPECT_TRUE(movedOn());
  lines.Append("ON 1 COL = 1");
  EXPECT_TRUE(movedOn());
  lines.Replace(1, "ON 2 COL = 1");
  EXPECT_TRUE(movedOn());
  memo.moveCursor(QTextCursor::End);
  memo.insertPlainText("0");
  EXPECT_TRUE(movedOn());
  EXPECT_EQ(lines.Line(1), "ON 2 COL = 10");
  memo.undo();
  EXPECT_TRUE(movedOn());
  EXPECT_EQ(lines.All(), DocumentLines(&memo));
  EXPECT_FALSE(movedOn());  // reading changes nothing
  lines.Clear();
  EXPECT_TRUE(movedOn());
  lines.Assign({"a", "b"});
  EXPECT_TRUE(movedOn());
}

}  // namespace
}  // namespace tovrask::testing
