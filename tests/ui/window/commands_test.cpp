// The window's commands through its buttons and keys: Calculate, Save As,
// load-variant and closing, their files, their error boxes, and what happens
// when commands arrive while a run yields to the event loop.
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>

#include "engine/run.h"
#include "tests/ui/ui_fixture.h"
#include "ui/window/about_box.h"
#include "ui/window/variant_dialog.h"

namespace tovrask::testing {
namespace {

const std::string kTurn1Row = "   1 1000.00   10.00  286.76   49.02    0.00";
const std::string kTurn11Row = "  11 1000.00  110.00 1000.00 1000.00  174.39";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A row of the table: the turn number (blanks before it, perhaps a minus sign),
// a blank, then the row's numbers up to a last digit.
bool IsTableRow(const std::string& line) {
  std::size_t pos = line.find_first_not_of(' ');
  if (pos != std::string::npos && line[pos] == '-') ++pos;
  const std::size_t digitsEnd = line.find_first_not_of("0123456789", pos);
  if (pos == std::string::npos || digitsEnd == std::string::npos || digitsEnd == pos) return false;
  return line[digitsEnd] == ' ' && digitsEnd + 1 < line.size() && IsDigit(line.back());
}

class CommandTest : public FormTest {
 protected:
  void Calculate() {
    QTest::mouseClick(WidgetOf<QToolButton>(Part::CalculateButton), Qt::LeftButton);
  }
  void SetField(Field field, const QString& text) { WidgetOf<QLineEdit>(field)->setText(text); }
  int RowCount() {
    int rows = 0;
    for (const auto& line : MemoLinesOf(Memo::Table)) rows += IsTableRow(line);
    return rows;
  }
};

TEST_F(CommandTest, CalculateAppendsTheRowsAndSavesTheProgramFolder) {
  SetField(Field::Pop, "1000");
  Calculate();
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  const Lines table = MemoLinesOf(Memo::Table);
  ASSERT_EQ(table.size(), 6u + 3u + 12u + 1u + 4u);
  EXPECT_EQ(table[0], std::string("Date : ") + kNow);
  EXPECT_EQ(table[1], "Game= EmptyGame  Planet=0  Name=None");
  EXPECT_EQ(table[10], kTurn1Row);
  EXPECT_EQ(table[20], kTurn11Row);
  EXPECT_EQ(table[21], std::string(45, '='));
  EXPECT_EQ(WidgetOf<QLabel>(Part::StopReason)->text(), "The End.  CAP=POP");
  EXPECT_EQ(WidgetOf<QLabel>(Part::DateLabel)->text(), QString("Date of Calculating=") + kNow);

  EXPECT_EQ(ReadBytes(InProgramDir("Result.txt")), CrLfText(table));
  EXPECT_EQ(ReadBytes(InProgramDir("COL_CAP.txt")), "ON 0 COL = 0\r\nON 0 CAP = 0\r\n");
  const QByteArray ini = ReadBytes(InProgramDir("Tovrask.ini"));
  EXPECT_TRUE(ini.contains("POP=1000")) << ini.toStdString();
  EXPECT_EQ(Form().Session().Context().variantDir,
            programDir.toStdString() + "!EmptyGame/None/Var1/");
  EXPECT_FALSE(QFileInfo::exists(programDir + "!EmptyGame"));  // auto-save is off
}

TEST_F(CommandTest, F9CalculatesWithAutoSaveIntoTheVariantFolder) {
  Form().show();
  QApplication::setActiveWindow(&Form());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  SetField(Field::Pop, "1000");
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
  QTest::keyClick(&Form(), Qt::Key_F9);
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(RowCount(), 12);
  const QString variant = programDir + "!EmptyGame/None/Var1/";
  EXPECT_TRUE(QFileInfo::exists(variant + "Tovrask.ini"));
  EXPECT_EQ(ReadBytes(variant + "Result.txt"), ReadBytes(InProgramDir("Result.txt")));
  const QByteArray report = ReadBytes(variant + "None(EmptyGame).txt");
  EXPECT_EQ(report, CrLfText(MemoLinesOf(Memo::Report)));
  EXPECT_TRUE(report.endsWith("\r\n\r\n"));
}

TEST_F(CommandTest, AFaultyNumberLeavesThePreviousTableAndShowsItsError) {
  SetField(Field::Pop, "1000");
  Calculate();
  const Lines before = MemoLinesOf(Memo::Table);
  const QByteArray savedBefore = ReadBytes(InProgramDir("Result.txt"));
  struct Case {
    Field field;
    QString text;
    QString message;
  };
  const Case cases[] = {
      {.field = Field::Res, .text = "abc", .message = "'abc' is not a valid floating point value."},
      {.field = Field::Size, .text = "", .message = "'' is not a valid floating point value."},
      {.field = Field::Cap, .text = "1e400", .message = "Floating point overflow."},
  };
  for (const Case& c : cases) {
    SetField(Field::Pop, "1000");
    SetField(c.field, c.text);
    errors.clear();
    Calculate();
    EXPECT_EQ(errors, QStringList{c.message}) << WidgetName(c.field);
    EXPECT_EQ(MemoLinesOf(Memo::Table), before) << WidgetName(c.field);
    EXPECT_EQ(ReadBytes(InProgramDir("Result.txt")), savedBefore) << WidgetName(c.field);
    SetField(c.field, c.field == Field::Size ? "1000" : "0");
  }
}

// The error box keeps the message as it is; the window then puts the focus
// into the field it is about, the first faulty one, with its text selected.
TEST_F(CommandTest, AFaultyNumberFieldGetsTheFocusWithItsTextSelected) {
  Form().show();
  QApplication::setActiveWindow(&Form());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  const struct {
    Field field;
    const char* text;
    const char* message;
  } cases[] = {
      {.field = Field::Pop,
       .text = "1,5e3x",
       .message = "'1,5e3x' is not a valid floating point value."},
      {.field = Field::Cap, .text = "1e400", .message = "Floating point overflow."},
      {.field = Field::Res, .text = "ten", .message = "'ten' is not a valid floating point value."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(WidgetName(c.field));
    SetField(Field::Pop, "1000");
    SetField(c.field, c.text);
    WidgetOf<QLineEdit>(Field::Game)->setFocus();
    errors.clear();
    Calculate();
    EXPECT_EQ(errors, QStringList{c.message});
    EXPECT_EQ(QApplication::focusWidget(), WidgetOf<QLineEdit>(c.field));
    EXPECT_EQ(WidgetOf<QLineEdit>(c.field)->selectedText(), QString(c.text));
    SetField(c.field, c.field == Field::Res ? "10" : "0");
  }
  SetField(Field::Size, "x");  // two faults: the run's first, Size, is named
  SetField(Field::Ind, "y");
  Calculate();
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf<QLineEdit>(Field::Size));
}

TEST_F(CommandTest, SaveAsWritesTheTableAndTheScheduleWithCrLf) {
  SetField(Field::Pop, "1000");
  Calculate();
  Form().Fields().List(Memo::Schedule).Assign({"  ON 5 COL = 1  ", "   "});
  nextSaveFile = dir_.path() + "/out/report.TXT";
  QDir().mkpath(dir_.path() + "/out");
  QTest::mouseClick(WidgetOf<QToolButton>(Part::SaveAsButton), Qt::LeftButton);
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  Lines expected = MemoLinesOf(Memo::Table);
  for (const char* line : {"", "     GRAPHIC (COL,CAP)", "---------------------------",
                           "ON 5 COL = 1", "---------------------------"})
    expected.push_back(line);
  EXPECT_EQ(ReadBytes(*nextSaveFile), CrLfText(expected));
  EXPECT_EQ(MemoLinesOf(Memo::Report), expected);
}

TEST_F(CommandTest, SaveAsReportsAFileThatCannotBeCreated) {
  nextSaveFile = dir_.path() + "/missing/report.txt";
  QTest::mouseClick(WidgetOf<QToolButton>(Part::SaveAsButton), Qt::LeftButton);
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].startsWith("Cannot create file ")) << errors[0].toStdString();
  EXPECT_TRUE(errors[0].endsWith("report.txt.")) << errors[0].toStdString();
}

TEST_F(CommandTest, CancelledSaveAsChangesNothing) {
  Form().Fields().List(Memo::Report).Assign({"old report"});
  nextSaveFile.reset();
  QTest::mouseClick(WidgetOf<QToolButton>(Part::SaveAsButton), Qt::LeftButton);
  EXPECT_EQ(saveAsks, 1);
  EXPECT_EQ(MemoLinesOf(Memo::Report), Lines{"old report"});
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(CommandTest, TheSaveDialogIsSetUpForTextFilesInTheProgramFolder) {
  auto* dialog = Form().SaveDialog();
  EXPECT_EQ(dialog->objectName(), WidgetName(Part::SaveDialog));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog->nameFilters(), (QStringList{"ascii-files (*.txt)", "All files (*.*)"}));
  EXPECT_EQ(dialog->defaultSuffix(), "TXT");
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
  EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QDir(programDir).absolutePath());
}

// Save As through the real save dialog SD1, which the test drives once it shows.
class SaveDialogTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    realSaveDialog = true;
  }
  // Runs `act` on SD1 as soon as it is shown modally.
  void WhenShown(std::function<void(QFileDialog*)> act) {
    auto* dialog = Form().SaveDialog();
    auto* poll = new QTimer(&Form());
    QObject::connect(poll, &QTimer::timeout, [dialog, poll, act] {
      if (!dialog->isVisible()) return;
      poll->deleteLater();
      poll->stop();
      act(dialog);
    });
    poll->start(10);
  }
  // Types a file name into the dialog, as the user does.
  static void TypeName(QFileDialog* dialog, const QString& name) {
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
  }
  void SaveAs() { QTest::mouseClick(WidgetOf<QToolButton>(Part::SaveAsButton), Qt::LeftButton); }
  // Answers yes to the message box that shows next (the overwrite question).
  static void AnswerYesToTheNextBox() {
    QTimer::singleShot(0, [] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      EXPECT_NE(box, nullptr);
      if (box) box->button(QMessageBox::Yes)->click();
    });
  }
};

TEST_F(SaveDialogTest, ItOpensInTheFolderOfTheFileChosenLastEvenAfterACancel) {
  const QString out = dir_.path() + "/out";
  const QString elsewhere = dir_.path() + "/elsewhere";
  ASSERT_TRUE(QDir().mkpath(out) && QDir().mkpath(elsewhere));
  QStringList openedIn;
  const auto noteFolderThen = [&](std::function<void(QFileDialog*)> next) {
    return [&openedIn, next](QFileDialog* dialog) {
      openedIn << dialog->directory().absolutePath();
      next(dialog);
    };
  };
  WhenShown(noteFolderThen([&](QFileDialog* dialog) {
    dialog->setDirectory(elsewhere);  // moved away, then cancelled
    dialog->reject();
  }));
  SaveAs();
  WhenShown(noteFolderThen([&](QFileDialog* dialog) {
    TypeName(dialog, out + "/first");
    static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  }));
  SaveAs();
  WhenShown(noteFolderThen([](QFileDialog* dialog) { dialog->reject(); }));
  SaveAs();
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(openedIn, (QStringList{QDir(programDir).absolutePath(), QDir(programDir).absolutePath(),
                                   QDir(out).absolutePath()}));
  EXPECT_TRUE(QFileInfo::exists(out + "/first.TXT"));  // the default extension was added
}

TEST_F(SaveDialogTest, ItAsksBeforeCreatingAFileAndNoGoesBackToTheDialog) {
  const QString target = dir_.path() + "/new.TXT";
  int shown = 0;
  const auto chooseNew = [&](QFileDialog* dialog) {
    ++shown;
    TypeName(dialog, dir_.path() + "/new");
    static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  };
  onCreateAsk = [&](const QString&) {
    if (createAsks.size() > 1) return true;
    WhenShown(chooseNew);  // the dialog comes back after the answer no
    return false;
  };
  WhenShown(chooseNew);
  SaveAs();
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(createAsks, (QStringList{target, target}));
  ASSERT_TRUE(QFileInfo::exists(target));

  // An existing file is not asked about again; replacing it is confirmed instead.
  WhenShown([&](QFileDialog* dialog) {
    TypeName(dialog, target);
    AnswerYesToTheNextBox();
    static_cast<QDialog*>(dialog)->accept();  // as the Save button does
  });
  SaveAs();
  EXPECT_EQ(createAsks.size(), 2);
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(CommandTest, LoadingAnotherFolderFillsTheWindowAndTheProgramFolder) {
  const QString variant = dir_.path() + "/saved/Var2/";
  WriteBytes(variant + "Tovrask.ini",
             "[CONST]\r\nGAME=g2\r\nTURN=7\r\nPLANET=12\r\nVARIANT=2\r\nPOP=500\r\n"
             "DateOfCalc=earlier\r\n[CONDITIONS]\r\nYesTerraforming=1\r\n");
  WriteBytes(variant + "Result.txt", "old table\r\n");
  WriteBytes(variant + "COL_CAP.txt", "\r\n");  // one empty line stays one line
  nextFolder = variant;
  QTest::mouseClick(WidgetOf<QToolButton>(Part::LoadButton), Qt::LeftButton);
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(TextOf(Field::Game), "g2");
  EXPECT_EQ(TextOf(Field::Turn), "7");
  EXPECT_EQ(TextOf(Field::Variant), "2");
  EXPECT_EQ(TextOf(Field::Pop), "500");
  EXPECT_TRUE(WidgetOf<QCheckBox>(Option::Terraforming)->isChecked());
  EXPECT_EQ(WidgetOf<QLabel>(Part::ColumnHeader)->text(),
            "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |");
  EXPECT_EQ(MemoLinesOf(Memo::Table), Lines{"old table"});
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), Lines{""});
  EXPECT_EQ(Form().Session().Context().variantDir, variant.toStdString());
  EXPECT_EQ(ReadBytes(InProgramDir("Result.txt")), "old table\r\n");
  EXPECT_EQ(ReadBytes(InProgramDir("COL_CAP.txt")), "\r\n");
  EXPECT_TRUE(ReadBytes(InProgramDir("Tovrask.ini")).contains("GAME=g2"));
}

TEST_F(CommandTest, LoadingTheProgramFolderDiscardsEditsAndForgetsTheVariant) {
  SetField(Field::Pop, "1000");
  Calculate();
  ASSERT_FALSE(Form().Session().Context().variantDir.empty());
  SetField(Field::Game, "unsaved");
  nextFolder = programDir;
  QTest::mouseClick(WidgetOf<QToolButton>(Part::LoadButton), Qt::LeftButton);
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(TextOf(Field::Game), "EmptyGame");
  EXPECT_TRUE(Form().Session().Context().variantDir.empty());
}

TEST_F(CommandTest, AFolderWithoutAVariantShowsItsErrorAndKeepsTheWork) {
  SetField(Field::Pop, "1000");
  Calculate();
  const QByteArray savedIni = ReadBytes(InProgramDir("Tovrask.ini"));
  const QByteArray savedTable = ReadBytes(InProgramDir("Result.txt"));
  SetField(Field::Game, "typed");
  const QString empty = dir_.path() + "/empty/";
  ASSERT_TRUE(QDir().mkpath(empty));
  nextFolder = empty;
  QTest::mouseClick(WidgetOf<QToolButton>(Part::LoadButton), Qt::LeftButton);
  EXPECT_EQ(errors, QStringList{"No saved variant in " + empty});
  EXPECT_EQ(TextOf(Field::Game), "typed");
  EXPECT_EQ(TextOf(Field::Pop), "1000");
  EXPECT_EQ(ReadBytes(InProgramDir("Tovrask.ini")), savedIni);
  EXPECT_EQ(ReadBytes(InProgramDir("Result.txt")), savedTable);
}

TEST_F(CommandTest, ACancelledVariantDialogChangesNothing) {
  SetField(Field::Game, "kept");
  nextFolder.reset();
  QTest::mouseClick(WidgetOf<QToolButton>(Part::LoadButton), Qt::LeftButton);
  EXPECT_EQ(TextOf(Field::Game), "kept");
  EXPECT_FALSE(QFileInfo::exists(InProgramDir("Tovrask.ini")));
}

TEST_F(CommandTest, ClosingSavesTheProgramFolderAndWithAutoSaveTheVariant) {
  SetField(Field::Pop, "1000");
  Calculate();
  const QString variant = programDir + "!EmptyGame/None/Var1/";
  SetField(Field::Cap, "77");
  ASSERT_TRUE(Form().close());
  EXPECT_TRUE(ReadBytes(InProgramDir("Tovrask.ini")).contains("CAP=77"));
  const QByteArray ini = ReadBytes(InProgramDir("Tovrask.ini"));
  for (const char* key : {"MaxSizePlanet=2500.00", "QuitFromPrg=", "NamePrg=Tovrask.exe",
                          "Version=1.02 (11.08.2001)"})
    EXPECT_TRUE(ini.contains(key)) << key;
  EXPECT_FALSE(QFileInfo::exists(variant));  // auto-save off: no variant folder

  CreateForm();  // the next start shows the saved state
  EXPECT_EQ(TextOf(Field::Cap), "77");
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
  SetField(Field::Pop, "1000");
  Calculate();
  const QByteArray calculated = ReadBytes(variant + "Tovrask.ini");
  SetField(Field::Cap, "88");  // not calculated: the variant folder keeps its calculation
  ASSERT_TRUE(Form().close());
  EXPECT_TRUE(ReadBytes(InProgramDir("Tovrask.ini")).contains("CAP=88"));
  EXPECT_EQ(ReadBytes(variant + "Tovrask.ini"), calculated);
}

TEST_F(CommandTest, ClosingWithAutoSaveButNoVariantWritesOnlyTheProgramFolder) {
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
  ASSERT_TRUE(Form().close());
  EXPECT_TRUE(QFileInfo::exists(InProgramDir("Tovrask.ini")));
  EXPECT_EQ(QDir(programDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(CommandTest, AWriteErrorAtClosingKeepsTheWindowOpen) {
  Form().show();
  ASSERT_TRUE(QDir().mkpath(InProgramDir("Tovrask.ini")));  // a folder where the file goes
  EXPECT_FALSE(Form().close());
  EXPECT_TRUE(Form().isVisible());
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains("Tovrask.ini")) << errors[0].toStdString();

  ASSERT_TRUE(QDir().rmdir(InProgramDir("Tovrask.ini")));
  EXPECT_TRUE(Form().close());  // once the fault is gone the window closes
  EXPECT_FALSE(Form().isVisible());
}

TEST_F(CommandTest, ACloseRequestDuringARunClosesAfterTheRunWithCompleteFiles) {
  Form().show();
  SetField(Field::Pop, "0");  // never fully built: 301 computed turns
  int closesDuringRun = 0;
  QTimer::singleShot(0, &Form(), [&] {
    closesDuringRun += Form().Session().Running();
    EXPECT_FALSE(Form().close());  // refused for now, remembered
    EXPECT_TRUE(Form().isVisible());
  });
  Calculate();
  EXPECT_EQ(closesDuringRun, 1);
  EXPECT_FALSE(Form().isVisible());
  EXPECT_EQ(RowCount(), 302);
  const QByteArray result = ReadBytes(InProgramDir("Result.txt"));
  EXPECT_EQ(result, CrLfText(MemoLinesOf(Memo::Table)));
  EXPECT_TRUE(result.contains(QByteArray(45, '=') + "\r\n"));
  EXPECT_TRUE(ReadBytes(InProgramDir("Tovrask.ini")).contains("QuitFromPrg="));
  EXPECT_EQ(WidgetOf<QLabel>(Part::StopReason)->text(), "OutOfRange. Turns>300");
}

// The status bar tells why terraforming ended and why the run stopped; a
// later run that fails after it began leaves no stale reason there.
TEST_F(CommandTest, TheStatusTellsWhyTheRunStoppedAndAFailedRunLeavesItEmpty) {
  SetField(Field::Pop, "1000");
  SetField(Field::Ind, "1000");
  WidgetOf<QCheckBox>(Option::Terraforming)->setChecked(true);
  Calculate();
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(WidgetOf<QLabel>(Part::StopReason)->text(), "Size>2500.00  The End.  CAP=POP");

  Form().Fields().List(Memo::Schedule).Assign({"ON 3 COL = 1E308", "ON 3 COL = 1E308"});
  Calculate();
  EXPECT_EQ(errors, QStringList{"Floating point overflow."});
  EXPECT_EQ(WidgetOf<QLabel>(Part::StopReason)->text(), "");
}

TEST_F(CommandTest, CommandsGivenDuringARunAreIgnored) {
  SetField(Field::Pop, "0");
  nextSaveFile = dir_.path() + "/during.txt";
  nextFolder = programDir;
  const Lines schedule = MemoLinesOf(Memo::Schedule);
  QTimer::singleShot(0, &Form(), [&] {
    Form().Calculate();
    Form().LoadVariant();
    Form().SaveAs();
    Form().Session().AppendOrderAndCalculate("ON 5 COL = 100");  // goal seek's, the overview's Add
    Form().Session().LoadFolder(programDir);                     // the comparison's double click
    SetField(Field::Pop, "changed during the run");
  });
  Calculate();
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), schedule);
  EXPECT_EQ(saveAsks, 0);
  EXPECT_FALSE(QFileInfo::exists(*nextSaveFile));
  EXPECT_EQ(RowCount(), 302);  // one table, not two
  EXPECT_EQ(TextOf(Field::Pop), "changed during the run");
}

// Counts the paints of the widgets it watches; for a widget beneath `area`,
// only the paints that reach under it: those are the ones that a repaint of
// `area` asks for. Paints elsewhere, such as the caret blinking in a field
// for as long as the run happens to take, do not count.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* area) : area_(area) {}
  std::map<QObject*, int> paints;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->isAncestorOf(area_)) {
      const QRect under(area_->mapTo(widget, QPoint(0, 0)), area_->size());
      if (!static_cast<QPaintEvent*>(event)->region().intersects(under)) return false;
    }
    ++paints[watched];
    return false;
  }

 private:
  QWidget* area_;
};

// Each computed turn repaints the table memo and its scroll bars, not the
// window, panel and group box beneath them. The caret blinks fast in the
// field that was typed last, as it blinks often in a run slowed down by a
// busy machine: the window's paints around it are not the run's.
TEST_F(CommandTest, ARunRepaintsTheTableNotTheWindowBeneath) {
  Form().resize(800, 700);
  Form().show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
  SetField(Field::Pop, "0");  // 301 computed turns
  struct FastCaret {
    int flashTime = QApplication::cursorFlashTime();
    FastCaret() { QApplication::setCursorFlashTime(20); }
    ~FastCaret() { QApplication::setCursorFlashTime(flashTime); }
  } fastCaret;
  auto* table = WidgetOf<QPlainTextEdit>(Memo::Table);
  PaintCounter counter(table);
  QWidget* watched[] = {&Form(), WidgetOf<QWidget>(Part::CalculateGroup), table->viewport(),
                        table->verticalScrollBar()};
  for (QWidget* widget : watched) widget->installEventFilter(&counter);
  Calculate();
  ASSERT_EQ(RowCount(), 302);
  EXPECT_GT(counter.paints[table->viewport()], 100);  // the rows appear as the run goes
  EXPECT_GT(counter.paints[table->verticalScrollBar()], 100);
  EXPECT_LT(counter.paints[&Form()], 10);
  EXPECT_LT(counter.paints[WidgetOf<QWidget>(Part::CalculateGroup)], 10);
}

// The schedule is read in every turn: an order typed while a run goes on
// counts from the next turn on.
TEST_F(CommandTest, AnOrderTypedDuringARunCountsFromTheNextTurn) {
  SetField(Field::Pop, "0");  // never fully built: 301 computed turns
  QTimer::singleShot(0, &Form(), [&] {
    auto* schedule = WidgetOf<QPlainTextEdit>(Memo::Schedule);
    schedule->moveCursor(QTextCursor::End);
    schedule->insertPlainText("\nON 200 COL = 5");
  });
  Calculate();
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  PlanetState empty{1000, 10, 0, 0, 0, 0, 0};
  PlanetState landed{1000, 10, 40, 0, 0, 0, 10};  // 5 colonists became 40 population
  const Lines table = MemoLinesOf(Memo::Table);
  EXPECT_NE(std::find(table.begin(), table.end(), FormatRow(199, empty, false)), table.end());
  EXPECT_NE(std::find(table.begin(), table.end(), FormatRow(200, landed, false)), table.end());
}

TEST_F(CommandTest, TheAboutButtonShowsTheAboutBox) {
  auto* about = new AboutDialog(&Form());
  int shown = 0;
  about->execDialog = [&] {
    ++shown;
    return int(QDialog::Accepted);
  };
  Form().SetDialogs(nullptr, about);
  QTest::mouseClick(WidgetOf<QToolButton>(Part::AboutButton), Qt::LeftButton);
  EXPECT_EQ(shown, 1);
}

// Closes the modal dialog that shows next with OK.
void AcceptTheNextDialog() {
  QTimer::singleShot(0, [] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    EXPECT_NE(dialog, nullptr);
    if (dialog) dialog->accept();
  });
}

TEST_F(CommandTest, TheDialogsAreBuiltWhenFirstShownAndThenKept) {
  EXPECT_TRUE(Form().findChildren<QDialog*>().isEmpty());
  AcceptTheNextDialog();
  QTest::mouseClick(WidgetOf<QToolButton>(Part::AboutButton), Qt::LeftButton);
  const QList<AboutDialog*> boxes = Form().findChildren<AboutDialog*>();
  ASSERT_EQ(boxes.size(), 1);
  AcceptTheNextDialog();
  QTest::mouseClick(WidgetOf<QToolButton>(Part::AboutButton), Qt::LeftButton);
  EXPECT_EQ(Form().findChildren<AboutDialog*>(), boxes);     // the same box again
  EXPECT_EQ(Form().findChildren<QFileDialog*>().size(), 0);  // no Save As yet
  EXPECT_EQ(Form().findChildren<VariantDialog*>().size(), 0);
  EXPECT_EQ(Form().VariantFolderDialog(), Form().VariantFolderDialog());
}

// Where the variants are, whichever folder the program was started in.
TEST_F(CommandTest, TheVariantDialogOpensFirstOnTheProgramFolder) {
  QTemporaryDir elsewhere;
  const QString started = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
  VariantDialog* dialog = Form().VariantFolderDialog();
  QDir::setCurrent(started);
  EXPECT_EQ(dialog->CurrentFolder(), QDir(programDir).absolutePath());
}

TEST_F(CommandTest, KeysRunTheCommands) {
  auto* about = new AboutDialog(&Form());
  int aboutShown = 0;
  about->execDialog = [&] { return ++aboutShown, int(QDialog::Accepted); };
  Form().SetDialogs(nullptr, about);
  Form().show();
  QApplication::setActiveWindow(&Form());
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  QTest::keyClick(&Form(), Qt::Key_F1);
  EXPECT_EQ(aboutShown, 1);
  QTest::keyClick(&Form(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saveAsks, 1);
  SetField(Field::Game, "unsaved");
  nextFolder = programDir;  // nothing saved there yet
  QTest::keyClick(&Form(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(errors, QStringList{"No saved variant in " + programDir});
  EXPECT_EQ(TextOf(Field::Game), "unsaved");
  QTest::keyClick(&Form(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(Form().isVisible());
  EXPECT_TRUE(QFileInfo::exists(InProgramDir("Tovrask.ini")));  // the closing sequence ran
}

}  // namespace
}  // namespace tovrask::testing
