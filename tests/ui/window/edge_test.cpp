// The window layer's own pieces: the error box text, the handler guard and the
// memo adapter's lines.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <stdexcept>

#include "tests/ui/qt_printers.h"
#include "ui/common/handler_guard.h"
#include "ui/window/memo_lines.h"

namespace tovrask::testing {
namespace {

// The last character decides. "a1" ends in a digit and gets a stop, while "/", "_" and a stop
// already there are left alone. The Cyrillic case shows that letters beyond ASCII count as letters
// too, and an empty message stays empty, since it has no last character to judge.
TEST(ErrorBoxText, AFullStopFollowsALetterOrADigitOnly) {
  const std::pair<QString, QString> cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"Cannot create file /tmp/a1", "Cannot create file /tmp/a1."},
      {QStringLiteral("Ошибка"), QStringLiteral("Ошибка.")},
      {"Cannot open file /tmp/", "Cannot open file /tmp/"},
      {"ends with a stop.", "ends with a stop."},
      {"Cannot open file /tmp/x_", "Cannot open file /tmp/x_"},
      {"", ""},
  };
  for (const auto& [message, shown] : cases)
    EXPECT_EQ(ErrorBoxText(message), shown) << message.toStdString();
}

// RunGuarded returns true when the handler ran to its end and false when it threw, after handing
// one message to the box.
TEST(RunGuarded, AnErrorEndsTheHandlerAndReachesTheBoxConverted) {
  QStringList shown;
  const ErrorBox box = [&](const QString& message) { shown << message; };
  int steps = 0;
  EXPECT_FALSE(RunGuarded(box, [&] {
    ++steps;
    // The bytes are Windows-1251 for "Игра", so the box must receive decoded text, with the stop
    // that ErrorBoxText puts after a letter. The throw skips the second increment, so steps is 1
    // here and the last handler brings it to 2.
    throw TovraskError("Cannot open file /tmp/\xC8\xE3\xF0\xE0");
    ++steps;
  }));
  EXPECT_FALSE(RunGuarded(box, [] { throw std::runtime_error("boom"); }));
  // A thrown int has no what(), yet it must neither escape the guard nor pass silently: it
  // accounts for the third message in the box.
  EXPECT_FALSE(RunGuarded(box, [] { throw 42; }));
  EXPECT_TRUE(RunGuarded(box, [&] { ++steps; }));
  EXPECT_EQ(steps, 2);
  ASSERT_EQ(shown.size(), 3);
  EXPECT_EQ(shown[0], QStringLiteral("Cannot open file /tmp/Игра."));
  EXPECT_EQ(shown[1], "boom.");
}

TEST(MemoLines, LinesOfTheMemoAsTheCoreSeesThem) {
  QPlainTextEdit memo;
  MemoLines lines(&memo);
  // A QPlainTextEdit has one empty block even when nothing was written, so its text alone cannot
  // tell no line from one empty line. The adapter has to keep that difference itself.
  EXPECT_EQ(lines.Count(), 0);
  lines.Append("");
  EXPECT_EQ(lines.Count(), 1);  // one empty line is a line
  lines.Append("\xC6");
  EXPECT_EQ(lines.All(), (Lines{"", "\xC6"}));
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("\nЖ"));
  lines.Replace(0, "first");
  lines.Replace(1, "");
  EXPECT_EQ(lines.All(), (Lines{"first", ""}));
  lines.Clear();
  EXPECT_EQ(lines.Count(), 0);
  lines.Append("a");
  lines.Append("b");
  EXPECT_EQ(lines.All(), (Lines{"a", "b"}));
  // Two lines have the indexes 0 and 1, so 2 is the first one past the end.
  EXPECT_THROW(lines.Line(2), std::out_of_range);
}

TEST(MemoLines, AnEmptiedMemoHoldsNoLine) {
  QPlainTextEdit memo;
  MemoLines lines(&memo);
  lines.Append("");
  memo.setPlainText("typed");
  memo.clear();  // the user's change forgets the remembered empty line
  EXPECT_EQ(lines.Count(), 0);
  lines.Append("");
  ASSERT_EQ(lines.Count(), 1);
  lines.Clear();  // and so does the program's own clearing
  EXPECT_EQ(lines.Count(), 0);
}

TEST(MemoLines, ThreeHundredRowsAppendQuickly) {
  QPlainTextEdit memo;
  memo.setLineWrapMode(QPlainTextEdit::NoWrap);
  MemoLines lines(&memo);
  const std::string row(60, '9');
  // The rows get the indexes 0 to 301, so reading row 301 below checks the last one appended.
  for (int i = 0; i < 302; ++i) lines.Append(row);
  EXPECT_EQ(lines.Count(), 302);
  EXPECT_EQ(lines.Line(301), row);
}

}  // namespace
}  // namespace tovrask::testing
