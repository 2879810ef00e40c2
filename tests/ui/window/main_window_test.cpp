// The main window's controls, its creation sequence, the tidying of the fields,
// the header switch and the refusal of characters outside Windows-1251.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include "engine/run.h"
#include "tests/ui/ui_fixture.h"
#include "ui/common/cp1251_input.h"
#include "ui/window/spin_edit.h"

namespace tovrask::testing {
namespace {

// Types `text` key by key, as a keyboard with any layout would.
void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

const char* const kNarrowHeader = "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |";
const char* const kWideHeader = "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |";

TEST_F(FormTest, FirstStartInAnEmptyFolderShowsTheStartValues) {
  const std::pair<Field, const char*> startValues[] = {
      {Field::Game, "EmptyGame"}, {Field::Turn, "0"},          {Field::Variant, "1"},
      {Field::Planet, "0"},       {Field::PlanetName, "None"}, {Field::Size, "1000"},
      {Field::Res, "10"},         {Field::Pop, "0"},           {Field::Col, "0"},
      {Field::Ind, "0"},          {Field::Cap, "0"},
  };
  for (const auto& [field, value] : startValues)
    EXPECT_EQ(TextOf(field), value) << static_cast<int>(field);
  EXPECT_FALSE(Find<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_FALSE(Find<QCheckBox>("CheckBox2")->isChecked());
  EXPECT_EQ(Find<QLabel>("Label10")->text(), kNarrowHeader);
  EXPECT_TRUE(MemoLinesOf(Memo::Table).empty());
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), (Lines{"ON 0 COL = 0", "ON 0 CAP = 0"}));
  EXPECT_EQ(Find<QLabel>("LabelDateCalc")->text(), "Date of Calculating=...");
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A settings file that is there but cannot be read (a link to /dev/zero,
// which would be read until the memory ran out): the window says so, starts
// with the start values, and its closing does not write over the link.
TEST_F(FormTest, StartOnASettingsFileThatCannotBeReadShowsTheErrorAndTheStartValues) {
  const QString ini = InProgramDir("Tovrask.ini");
  ASSERT_TRUE(QFile::link("/dev/zero", ini));
  Form();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.front().startsWith("Cannot open file " + ini)) << errors.front().toStdString();
  EXPECT_EQ(TextOf(Field::Game), "EmptyGame");
  EXPECT_EQ(TextOf(Field::Size), "1000");
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), (Lines{"ON 0 COL = 0", "ON 0 CAP = 0"}));
  EXPECT_EQ(Find<QLabel>("Label10")->text(), kNarrowHeader);

  Form().close();
  EXPECT_EQ(QFileInfo(ini).symLinkTarget(), "/dev/zero");
}

TEST_F(FormTest, ControlsCarryTheirCaptionsAndHints) {
  EXPECT_EQ(Form().windowTitle(), "Calculate for planets (Morvane)");
  const std::pair<const char*, const char*> hints[] = {
      {"Edit2", "Game"},
      {"SETurn", "Turn number"},
      {"SEVar", "Calculation variant N"},
      {"SEPlanet", "Planet number"},
      {"EditNameP", "Planet name"},
      {"EditCAP", "Accumulated industry of the planet (at the start of the calculation)"},
      {"Memo2", "ON turn COL(CAP) = [+/-] Value"},
      {"SpeedButton1", "Calculate (F9)"},
      {"SpeedButton2", "Load a saved calculation variant from disk (Ctrl+O)"},
      {"SpeedButton3", "Save the calculation results to a text file (Ctrl+S)"},
      {"CheckBox1", "With terraforming (for Sargona)"},
      {"CheckBox2", "Save the calculation results to disk automatically"},
      {"LabelDateCalc", "Date of calculation"},
  };
  for (const auto& [name, hint] : hints)
    EXPECT_EQ(Find<QWidget>(name)->toolTip(), QString::fromUtf8(hint)) << name;
  EXPECT_EQ(Find<QCheckBox>("CheckBox1")->text(), "Terraforming");
  EXPECT_EQ(Find<QCheckBox>("CheckBox2")->text(), "Autosave Result in SubDirectory");
  EXPECT_EQ(Find<QLabel>("Label3")->text(), "Turn=");
  EXPECT_EQ(Find<QLabel>("Label7")->text(), "Variant N =");
  EXPECT_FALSE(Find<QPlainTextEdit>("Memo3")->isVisibleTo(&Form()));
  for (const char* name : {"Splitter1", "Splitter2"})
    EXPECT_EQ(Find<QSplitter>(name)->orientation(), Qt::Vertical) << name;
}

TEST_F(FormTest, TableFontsAreFixedPitchAndTheTableDoesNotWrap) {
  auto* header = Find<QLabel>("Label10");
  auto* table = Find<QPlainTextEdit>("Memo1");
  EXPECT_TRUE(QFontInfo(header->font()).fixedPitch());
  EXPECT_TRUE(QFontInfo(table->font()).fixedPitch());
  EXPECT_TRUE(header->font().bold());
  EXPECT_EQ(table->lineWrapMode(), QPlainTextEdit::NoWrap);
  // Bold and regular glyphs have the same advance, so the columns line up.
  const QString row = QString::fromLatin1(kNarrowHeader);
  EXPECT_EQ(QFontMetrics(header->font()).horizontalAdvance(row),
            QFontMetrics(table->font()).horizontalAdvance(row));
}

TEST_F(FormTest, SpinEditsTakeAnyIntegerAndSpeedButtonsNoFocus) {
  for (const char* name : {"SETurn", "SEVar", "SEPlanet"}) {
    auto* spin = Find<QSpinBox>(name);
    EXPECT_EQ(spin->minimum(), INT_MIN) << name;
    EXPECT_EQ(spin->maximum(), INT_MAX) << name;
    EXPECT_EQ(spin->singleStep(), 1) << name;
  }
  Form().Fields().SetText(Field::Turn, "-2147483648");
  EXPECT_EQ(TextOf(Field::Turn), "-2147483648");
  for (const char* name : {"SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4"}) {
    auto* button = Find<QToolButton>(name);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus) << name;
    EXPECT_TRUE(button->autoRaise()) << name;
  }
}

// A spin edit never groups its digits, whatever the locale and however the
// value came (the arrows, or a typed value taken when the field is left), so
// the number it holds is saved as it reads back: -2147483648, not
// -2,147,483,648.
TEST_F(FormTest, SpinEditsNeverGroupTheirDigits) {
  const QLocale locales[] = {QLocale(QLocale::English, QLocale::UnitedStates),
                             QLocale(QLocale::Russian, QLocale::Russia),
                             QLocale(QLocale::German, QLocale::Germany)};
  const int values[] = {INT_MIN, INT_MIN + 1, -1000, 1234567, INT_MAX};
  const std::pair<Field, const char*> spins[] = {
      {Field::Turn, "SETurn"}, {Field::Variant, "SEVar"}, {Field::Planet, "SEPlanet"}};
  for (const QLocale& locale : locales) {
    for (const auto& [field, name] : spins) {
      auto* spin = Find<SpinEdit>(name);
      spin->setLocale(locale);
      for (int value : values) {
        const std::string expected = std::to_string(value);
        spin->setValue(value == INT_MIN ? INT_MIN + 1 : INT_MIN);
        spin->setValue(value);
        EXPECT_EQ(TextOf(field), expected) << name << " set, " << locale.name().toStdString();
        spin->lineEdit()->setText(QString::fromStdString(expected));
        spin->interpretText();  // as leaving the field does
        EXPECT_EQ(TextOf(field), expected) << name << " typed, " << locale.name().toStdString();
        EXPECT_EQ(spin->value(), value) << name;
      }
    }
  }
}

// The bars are painted by the splitters' own handles: no widget carries a style
// sheet, which would put the whole window under Qt's style sheet style.
TEST_F(FormTest, TheSplitterBarsAreNavyWithoutAStyleSheet) {
  Form().resize(800, 700);
  Form().show();
  for (const char* name : {"Splitter1", "Splitter2"}) {
    const QImage bar = Find<QSplitter>(name)->handle(1)->grab().toImage();
    ASSERT_FALSE(bar.isNull()) << name;
    for (int y = 0; y < bar.height(); ++y)
      EXPECT_EQ(bar.pixelColor(bar.width() / 2, y), QColor(0, 0, 128)) << name << " row " << y;
  }
  for (QWidget* widget : Form().findChildren<QWidget*>())
    EXPECT_TRUE(widget->styleSheet().isEmpty()) << widget->objectName().toStdString();
}

class ShownFormTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Form().show();
    QApplication::setActiveWindow(&Form());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  }
  void FocusField(const char* name) {
    Find<QWidget>(name)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  void LeaveBy(const char* next) { FocusField(next); }
  void Retype(const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(name);
    edit->setFocus(Qt::TabFocusReason);
    edit->setText(text);
  }
};

TEST_F(ShownFormTest, TabMovesThroughTheFieldsInTheirOrder) {
  const QStringList order = {"Edit2",    "SETurn",  "SEVar",   "SEPlanet",  "EditNameP",
                             "EditSize", "EditRes", "EditPop", "EditCOL",   "EditIND",
                             "EditCAP",  "Memo2",   "Memo1",   "CheckBox1", "CheckBox2"};
  FocusField("Edit2");
  QStringList visited = {QApplication::focusWidget()->objectName()};
  for (int i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    visited << (focus ? focus->objectName() : QString("(none)"));
  }
  EXPECT_EQ(visited, order);
}

TEST_F(ShownFormTest, LeavingAWiredFieldTidiesAllFields) {
  struct Case {
    const char* field;
    Field id;
    QString typed;
    std::string tidied;
  };
  const Case cases[] = {
      {"EditSize", Field::Size, "   ", "1000"},
      {"EditRes", Field::Res, "", "10"},
      {"Edit2", Field::Game, "  g1 ", "g1"},
      {"EditPop", Field::Pop, "\t5 ", "\t5"},  // a tab is no blank
      {"EditCOL", Field::Col, "abc", "abc"},   // no number test
      {"EditCAP", Field::Cap, "  ", "0"},
  };
  for (const Case& c : cases) {
    Retype(c.field, c.typed);
    LeaveBy(c.field == std::string("EditIND") ? "EditCAP" : "EditIND");
    EXPECT_EQ(TextOf(c.id), c.tidied) << c.field;
  }
}

// A popup such as a field's context menu takes the focus for a moment: that
// is no leaving of the field, so nothing is tidied.
TEST_F(ShownFormTest, AFocusLossToAPopupTidiesNothing) {
  Retype("EditSize", "  12  ");
  auto* size = Find<QLineEdit>("EditSize");
  QMenu menu(size);
  menu.addAction("Copy");
  menu.popup(size->mapToGlobal(QPoint(5, 5)));
  QApplication::processEvents();
  ASSERT_TRUE(menu.isVisible());
  EXPECT_EQ(TextOf(Field::Size), "  12  ");
  menu.close();
  QApplication::processEvents();
  EXPECT_EQ(TextOf(Field::Size), "  12  ");
  LeaveBy("EditRes");
  EXPECT_EQ(TextOf(Field::Size), "12");
}

TEST_F(ShownFormTest, EmptiedVariantNumberBecomesZero) {
  auto* variant = Find<QSpinBox>("SEVar");
  ASSERT_EQ(TextOf(Field::Variant), "1");
  variant->setFocus(Qt::TabFocusReason);
  variant->selectAll();
  QTest::keyClick(variant, Qt::Key_Backspace);
  ASSERT_EQ(TextOf(Field::Variant), "");
  LeaveBy("EditSize");
  EXPECT_EQ(TextOf(Field::Variant), "0");
  EXPECT_EQ(variant->value(), 0);
}

TEST_F(ShownFormTest, TheNameFieldIsTidiedOnlyWhenAWiredFieldIsLeft) {
  Retype("EditNameP", "  Alpha  ");
  LeaveBy("Memo2");  // leaving the name field runs no handler
  EXPECT_EQ(TextOf(Field::PlanetName), "  Alpha  ");
  FocusField("EditSize");
  LeaveBy("Memo2");
  EXPECT_EQ(TextOf(Field::PlanetName), "Alpha");
}

TEST_F(ShownFormTest, ClickingASpeedButtonKeepsTheFocusInTheField) {
  Retype("EditNameP", " x ");
  nextSaveFile.reset();
  QTest::mouseClick(Find<QToolButton>("SpeedButton3"), Qt::LeftButton);
  EXPECT_EQ(saveAsks, 1);
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("EditNameP"));
  EXPECT_EQ(TextOf(Field::PlanetName), " x ");
}

TEST_F(FormTest, TerraformingSwitchesTheHeaderAndLeavesTheRows) {
  auto* terraforming = Find<QCheckBox>("CheckBox1");
  Form().Fields().List(Memo::Table).Assign({"row one", "row two"});
  QTest::mouseClick(terraforming, Qt::LeftButton, {}, QPoint(5, terraforming->height() / 2));
  EXPECT_TRUE(terraforming->isChecked());
  EXPECT_EQ(Find<QLabel>("Label10")->text(), kWideHeader);
  terraforming->setChecked(false);  // a change made by the program switches it too
  EXPECT_EQ(Find<QLabel>("Label10")->text(), kNarrowHeader);
  EXPECT_EQ(MemoLinesOf(Memo::Table), (Lines{"row one", "row two"}));
}

TEST_F(ShownFormTest, FieldsTakeCyrillicAndRefuseWhatWindows1251CannotHold) {
  auto* game = Find<QLineEdit>("Edit2");
  Retype("Edit2", "");
  TypeText(game, QStringLiteral("Игра№1中"));
  EXPECT_EQ(game->text(), QStringLiteral("Игра№1"));
  EXPECT_EQ(TextOf(Field::Game), "\xC8\xE3\xF0\xE0\xB9\x31");

  auto* schedule = Find<QPlainTextEdit>("Memo2");
  schedule->clear();
  schedule->setFocus();
  TypeText(schedule, QStringLiteral("€ёő"));
  QApplication::clipboard()->setText(QStringLiteral("ON 1 COL = 1 中"));
  schedule->paste();
  EXPECT_EQ(schedule->toPlainText(), QStringLiteral("€ё"));
  QApplication::clipboard()->setText(QStringLiteral("Ж"));
  schedule->paste();
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), (Lines{"\x88\xB8\xC6"}));
}

// Every line break the memos show is a line of the memo: Shift+Enter and a
// pasted line or paragraph separator break the line as Enter does.
TEST_F(ShownFormTest, ShiftEnterAndPastedSeparatorsBreakTheLine) {
  auto* schedule = Find<QPlainTextEdit>("Memo2");
  schedule->clear();
  schedule->setFocus();
  TypeText(schedule, "ON 1 COL = 1");
  QTest::keyClick(schedule, Qt::Key_Return, Qt::ShiftModifier);
  TypeText(schedule, "ON 2 CAP = 2");
  QTest::keyClick(schedule, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
  QApplication::clipboard()->setText(
      QStringLiteral("ON 3 COL = 3\u2028ON 4 CAP = 4\u2029ON 5 COL = 5"));
  schedule->paste();
  const Lines orders = {"ON 1 COL = 1", "ON 2 CAP = 2", "ON 3 COL = 3", "ON 4 CAP = 4",
                        "ON 5 COL = 5"};
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), orders);
  EXPECT_FALSE(schedule->toPlainText().contains(QChar::LineSeparator));
  QTest::mouseClick(Find<QToolButton>("SpeedButton1"), Qt::LeftButton);
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), orders);  // five orders, none marked faulty

  auto* table = Find<QPlainTextEdit>("Memo1");
  table->clear();
  table->setFocus();
  TypeText(table, "row one");
  QTest::keyClick(table, Qt::Key_Return, Qt::ShiftModifier);
  QApplication::clipboard()->setText(QStringLiteral("row two\u2029row three"));
  table->paste();
  EXPECT_EQ(MemoLinesOf(Memo::Table), (Lines{"row one", "row two", "row three"}));
}

// A pasted line end would give the settings file a line of its own, posing as
// another key: a field keeps one line.
TEST_F(ShownFormTest, APastedLineEndIsRefusedInAField) {
  auto* game = Find<QLineEdit>("Edit2");
  Retype("Edit2", "game1");
  for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
    QApplication::clipboard()->setText(
        QString("x%1[CONDITIONS]%1YesSaveInfoInSubDir=1").arg(lineEnd));
    game->paste();
    EXPECT_EQ(game->text(), QStringLiteral("game1")) << QByteArray(lineEnd).toHex().toStdString();
  }
  ASSERT_TRUE(Form().close());
  EXPECT_TRUE(ReadBytes(InProgramDir("Tovrask.ini")).contains("YesSaveInfoInSubDir=0\r\n"));
}

TEST_F(FormTest, CyrillicFieldsAreSavedAsWindows1251) {
  Find<QLineEdit>("EditNameP")->setText(QStringLiteral("Сатурн"));
  ASSERT_TRUE(Form().close());
  const QByteArray ini = ReadBytes(InProgramDir("Tovrask.ini"));
  EXPECT_TRUE(ini.contains("PLANET_NAME=\xD1\xE0\xF2\xF3\xF0\xED")) << ini.toStdString();
}

}  // namespace
}  // namespace tovrask::testing
