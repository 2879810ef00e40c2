// The variant dialog and the About box, with their modal showing replaced.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "tests/ui/qt_printers.h"
#include "text/program_facts.h"
#include "ui/window/about_box.h"
#include "ui/window/variant_dialog.h"

namespace tovrask::testing {
namespace {

// Drives the variant dialog and the About box through their child widgets, found by object name,
// with synthetic mouse and key events. Both fixtures put a lambda in execDialog, so a modal call
// returns at once with a result the test controls; tests that need real geometry or a real close
// call show() themselves. The variant tests start from a fresh temporary tree already opened in
// the dialog. The About tests record what the box did in fixture members and clear the application
// cursor afterwards.
class VariantDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath("game/Var1");
    QDir(root.path()).mkpath("other");
    // Reads the member at call time, so a test can change the answer between two calls of
    // SelectVariant.
    dialog.execDialog = [this] { return answer; };
    dialog.OpenFolder(root.path());
  }
  QListWidget* List() { return dialog.findChild<QListWidget*>("DLB"); }
  int RowOf(const QString& name) {
    // Compares trimmed text, so padding around a row's name doesn't matter. The first match from
    // the top wins: a path component named like a sub-folder would be found before it.
    for (int i = 0; i < List()->count(); ++i)
      if (List()->item(i)->text().trimmed() == name) return i;
    // No row has this number, so item(-1) is null, which DoubleClick asserts on.
    return -1;
  }
  void DoubleClick(const QString& name) {
    QListWidgetItem* item = List()->item(RowOf(name));
    ASSERT_NE(item, nullptr) << name.toStdString();
    // The click point is in viewport coordinates, so a row scrolled out of view would put it
    // outside the visible list.
    List()->scrollToItem(item);
    const QPoint at = List()->visualItemRect(item).center();
    // A press and release, then the second press that the system reports as a double click.
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, at);
    QTest::mousePress(List()->viewport(), Qt::LeftButton, {}, at);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, List()->viewport()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Handled before the call returns. Opening a folder can change the rows, so only the saved
    // point is used after this, not the item.
    QApplication::sendEvent(List()->viewport(), &twice);
    QTest::mouseRelease(List()->viewport(), Qt::LeftButton, {}, at);
  }

  QTemporaryDir root;
  VariantDialog dialog;
  int answer = QDialog::Accepted;
};

TEST_F(VariantDialogTest, TheListShowsThePathDownToTheOpenFolderThenItsSubFolders) {
  const QStringList parts = root.path().split('/', Qt::SkipEmptyParts);
  // One row for "/", one for each path part and two for the sub-folders. For /tmp/x that is 1 + 2
  // + 2 = 5 rows, with x in row 2, game in row 3 and other in row 4.
  ASSERT_EQ(List()->count(), 1 + parts.size() + 2);
  EXPECT_EQ(List()->item(0)->text(), "/");
  EXPECT_EQ(List()->item(parts.size())->text().trimmed(), parts.last());
  EXPECT_EQ(List()->item(parts.size() + 1)->text().trimmed(), "game");
  EXPECT_EQ(List()->item(parts.size() + 2)->text().trimmed(), "other");
  EXPECT_EQ(List()->currentRow(), parts.size());  // the open folder is selected
}

// A folder highlighted with a single click and OK: that folder, which the
// next use opens.
TEST_F(VariantDialogTest, OkReturnsTheHighlightedFolder) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QPoint at = List()->visualItemRect(List()->item(RowOf("game"))).center();
  QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(dialog.SelectVariant());
  // SelectedDir ends with a slash, while CurrentFolder has none.
  EXPECT_EQ(dialog.SelectedDir, root.path() + "/game/");
  EXPECT_EQ(dialog.CurrentFolder(), root.path() + "/game");
  EXPECT_EQ(dialog.windowTitle(), "Load variant");
}

// A taller dialog shows more of the list: it takes the height it is given.
TEST_F(VariantDialogTest, TheListGrowsWithTheDialog) {
  for (int k = 0; k < 30; ++k) QDir(root.path()).mkpath(QString("many/f%1").arg(k));
  dialog.OpenFolder(root.path() + "/many");
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const int small = List()->viewport()->height();
  dialog.resize(dialog.width(), dialog.height() + 400);
  // Lets pending layout and resize events run before the new height is measured.
  QCoreApplication::processEvents();
  // Of the 400 added pixels at least 350 must reach the list, which leaves 50 of slack.
  EXPECT_GE(List()->viewport()->height(), small + 350);
  const int rowHeight = List()->visualItemRect(List()->item(0)).height();
  // Integer division counts whole rows, so at least nine must fit.
  EXPECT_GT(List()->viewport()->height() / rowHeight, 8);
}

TEST_F(VariantDialogTest, DoubleClickOpensAFolderAndTheNextUseStartsThere) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  DoubleClick("game");
  // Depends on the double click before it: the Var1 row is listed only once game is open.
  DoubleClick("Var1");
  EXPECT_EQ(dialog.CurrentFolder(), root.path() + "/game/Var1");
  ASSERT_TRUE(dialog.SelectVariant());
  EXPECT_EQ(dialog.SelectedDir, root.path() + "/game/Var1/");
  ASSERT_TRUE(dialog.SelectVariant());  // kept between uses
  EXPECT_EQ(dialog.SelectedDir, root.path() + "/game/Var1/");
  EXPECT_EQ(dialog.findChild<FolderLabel*>("Label1")->Folder(), root.path() + "/game/Var1");
}

TEST_F(VariantDialogTest, CancelOrNoSelectedLineGivesFalseAndAnEmptyFolder) {
  // Succeeds first so that SelectedDir holds a folder; otherwise the checks for an empty one would
  // prove nothing.
  ASSERT_TRUE(dialog.SelectVariant());
  answer = QDialog::Rejected;
  EXPECT_FALSE(dialog.SelectVariant());
  EXPECT_TRUE(dialog.SelectedDir.isEmpty());
  answer = QDialog::Accepted;
  List()->clearSelection();
  // Clearing the selection leaves the current row in place, so that is removed separately.
  List()->setCurrentRow(-1);
  EXPECT_FALSE(dialog.SelectVariant());
  EXPECT_TRUE(dialog.SelectedDir.isEmpty());
}

// The root already ends with a slash, and adding another would give "//".
TEST_F(VariantDialogTest, TheRootIsReturnedUnchanged) {
  dialog.OpenFolder("/");
  ASSERT_TRUE(dialog.SelectVariant());
  EXPECT_EQ(dialog.SelectedDir, "/");
}

TEST_F(VariantDialogTest, EnterInTheListPressesOk) {
  // Neither Accepted (1) nor Rejected (0), so a dialog that never finishes fails the check.
  int closedWith = -1;
  QObject::connect(&dialog, &QDialog::finished, [&](int result) { closedWith = result; });
  dialog.show();
  List()->setFocus();
  QTest::keyClick(List(), Qt::Key_Return);
  EXPECT_EQ(closedWith, QDialog::Accepted);
  EXPECT_EQ(dialog.CurrentFolder(), QDir(root.path()).absolutePath());  // nothing opened
}

TEST_F(VariantDialogTest, HiddenFoldersAreListedSoEveryFolderCanBeReached) {
  // An installed program keeps its folder below ~/.local/share.
  QDir(root.path()).mkpath(".local/share/Tovrask");
  // SetUp opened this folder before .local existed, so it is opened again to list it.
  dialog.OpenFolder(root.path());
  ASSERT_GE(RowOf(".local"), 0);
  dialog.OpenFolder(root.path() + "/.local/share");
  EXPECT_GE(RowOf("Tovrask"), 0);
}

TEST_F(VariantDialogTest, TheButtonsStandWhereTheLayoutPutsThem) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  // Positions are relative to the parent widget, so the dialog's place on the screen has no
  // effect.
  EXPECT_EQ(dialog.findChild<QPushButton*>("OKBtn")->geometry(), QRect(18, 2, 93, 31));
  EXPECT_EQ(dialog.findChild<QPushButton*>("CancelBtn")->geometry(), QRect(127, 2, 92, 31));
  EXPECT_EQ(dialog.findChild<QFrame*>("Panel1")->height(), 35);
}

TEST_F(VariantDialogTest, ALongFolderIsShortenedInTheMiddle) {
  auto* label = dialog.findChild<FolderLabel*>("Label1");
  dialog.resize(405, 241);
  // A path of 305 characters, far too long for the 150 pixels set next. The text is checked after
  // that resize, so the shortening has to fit the label's new width while both ends stay readable.
  label->SetFolder("/" + QString(300, 'a') + "/end");
  label->resize(150, label->height());
  EXPECT_TRUE(label->text().contains(QChar(0x2026))) << label->text().toStdString();
  EXPECT_TRUE(label->text().endsWith("end"));
  EXPECT_TRUE(label->text().startsWith("/a"));
}

class AboutBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Stands in for the time the box is open: it counts the showing and can leave the hand cursor
    // set, as if the box closed with the mouse over a link.
    about.execDialog = [this] {
      ++shown;
      if (cursorWhileShown) SetApplicationCursorHand();
      return int(QDialog::Accepted);
    };
    // Records the address instead of starting a browser.
    about.openUrl = [this](const QUrl& url) { opened << url; };
  }
  QString LabelText(const char* name) { return about.findChild<QLabel*>(name)->text(); }
  void MoveOver(const char* name) {
    auto* widget = about.findChild<QWidget*>(name);
    ASSERT_NE(widget, nullptr) << name;
    // Sent straight to the widget, so neither a visible box nor a real pointer is needed.
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
  }
  static bool HandShows() {
    // overrideCursor() is null when no override is set, so it is tested before its shape is read.
    return QApplication::overrideCursor() &&
           QApplication::overrideCursor()->shape() == Qt::PointingHandCursor;
  }
  // The override cursor belongs to the application, not to the box, and would otherwise carry over
  // into the next test.
  void TearDown() override { SetApplicationCursorDefault(); }

  AboutDialog about;
  int shown = 0;
  bool cursorWhileShown = false;
  QList<QUrl> opened;
};

TEST_F(AboutBoxTest, ShowAboutFillsTheSameTextsEachTime) {
  // The second round would show text that is appended rather than replaced.
  for (int use = 0; use < 2; ++use) {
    EXPECT_TRUE(about.ShowAbout());
    EXPECT_EQ(LabelText("Version"), "1.02 (11.08.2001)");
    EXPECT_EQ(LabelText("Label1"), QString::fromUtf8(kMakerWeb));
    EXPECT_EQ(LabelText("Label2"), QString::fromUtf8(kMakerWeb));
    EXPECT_EQ(about.findChild<QLabel*>("Label2")->toolTip(), QString::fromUtf8(kMakerEmail));
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(about.windowTitle(), "About");
  EXPECT_EQ(LabelText("Label3"), "Morvane");
  EXPECT_EQ(LabelText("Label4"), "Morvane");
  EXPECT_EQ(LabelText("ProductName"), "Tovrask.exe");
  EXPECT_EQ(LabelText("NVersion"), "Version :");
  EXPECT_EQ(LabelText("Copyright"), QString::fromUtf8(kMakerCopyright));
  EXPECT_EQ(about.findChild<QTextEdit*>("Memo1")->toPlainText(),
            "A counterpart of the well-known program Kelbrin.exe.\n"
            "Simulates the growth of \na planet\n"
            "with terraforming taken into account.");
}

TEST_F(AboutBoxTest, EveryCaptionShowsWhole) {
  about.ShowAbout();
  for (const char* name : {"Label3", "Label4", "ProductName", "NVersion", "Version", "Copyright",
                           "Label1", "Label2"}) {
    auto* label = about.findChild<QLabel*>(name);
    // A label smaller than its size hint would cut off its caption.
    EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    EXPECT_GE(label->height(), label->sizeHint().height()) << name;
  }
}

TEST_F(AboutBoxTest, TheLinkOpensTheWebAddress) {
  about.ShowAbout();
  auto* link = about.findChild<QLabel*>("Label2");
  QTest::mouseClick(link, Qt::LeftButton);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0], QUrl(QString::fromUtf8(kMakerWeb)));
}

TEST_F(AboutBoxTest, TheHandShowsOverTheLinkOnlyAndNeverOutlivesTheBox) {
  MoveOver("Label2");
  EXPECT_TRUE(HandShows());
  for (const char* name : {"Panel1", "ProgramIcon", "ProductName", "NVersion", "Copyright"}) {
    // Brings the hand back before each widget, so the null check proves that this widget removed
    // it. Null also means that no earlier override is left on Qt's cursor stack.
    MoveOver("Label1");
    MoveOver(name);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << name;
  }
  MoveOver("Label1");
  MoveOver("Version");  // no handler: the cursor stays as it was
  EXPECT_TRUE(HandShows());
  cursorWhileShown = true;  // closed while the hand was showing
  about.ShowAbout();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(AboutBoxTest, EscapeClosesTheBoxAndEnterPressesOk) {
  about.show();
  // The key goes to the dialog itself, so the result doesn't depend on which child has the focus.
  QTest::keyClick(&about, Qt::Key_Escape);
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.result(), QDialog::Rejected);  // as the frame's close box gives
  about.show();
  QTest::keyClick(&about, Qt::Key_Return);  // OK is the default button
  EXPECT_FALSE(about.isVisible());
  EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace tovrask::testing
