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
#include <set>

#include "engine/run.h"
#include "tests/ui/ui_fixture.h"
#include "ui/common/cp1251_input.h"
#include "ui/window/spin_edit.h"

namespace tovrask::testing {
namespace {

// Types `text` key by key, as a keyboard with any layout would.
void TypeText(QWidget* widget, const QString& text) {
  // The events go straight to the widget and are handled before sendEvent returns, so the locals
  // may die at the end of each turn. The key code says nothing and the text alone carries the
  // character, which a filter therefore has to judge by its text. A character outside the basic
  // plane would arrive as two halves, one QChar each.
  for (const QChar ch : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

// The wide header puts Size and Res between Turn and Pop. Each column after Turn takes 8
// characters with its bar, so the headers are 45 and 61 characters long.
const char* const kNarrowHeader = "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |";
const char* const kWideHeader = "Turn|  Size |  Res  |  Pop  |  Col  |   L   |  IND  |  CAP  |";

// The one table of widgets by meaning names a widget of its own, of the kind
// it means, for every meaning: no two meanings lead to the same widget.
TEST_F(FormTest, EveryMeaningFindsAWidgetOfItsOwn) {
  std::set<QWidget*> found;
  // An ASSERT in a lambda leaves the lambda and not the test, so a missing widget is reported by
  // name and the remaining meanings are still looked up. A failed insert means that the same
  // widget was found before under another meaning.
  auto take = [&](QWidget* widget, const char* name) {
    ASSERT_NE(widget, nullptr) << name;
    EXPECT_TRUE(found.insert(widget).second) << name << " leads to another meaning's widget";
  };
  for (Field field : kAllFields) {
    if (IsSpinField(field))
      take(WidgetOf<SpinEdit>(field), WidgetName(field));
    else
      take(WidgetOf<QLineEdit>(field), WidgetName(field));
    take(WidgetOf<QLabel>(Caption{field}), WidgetName(Caption{field}));
  }
  for (Option option : {Option::Terraforming, Option::AutoSave})
    take(WidgetOf<QCheckBox>(option), WidgetName(option));
  for (Memo memo : {Memo::Table, Memo::Schedule, Memo::Report})
    take(WidgetOf<QPlainTextEdit>(memo), WidgetName(memo));
  Form().SaveDialog();                  // built on its first use
  for (int i = 1; i < kPartCount; ++i)  // every part inside the window
    take(WidgetOf(static_cast<Part>(i)), WidgetName(static_cast<Part>(i)));
  // The window is the form itself and not a widget inside it, so its name is compared here apart
  // from the loop.
  EXPECT_EQ(Form().objectName(), WidgetName(Part::Window));
}

TEST_F(FormTest, FirstStartInAnEmptyFolderShowsTheStartValues) {
  const std::pair<Field, const char*> startValues[] = {
      {Field::Game, "EmptyGame"}, {Field::Turn, "0"},          {Field::Variant, "1"},
      {Field::Planet, "0"},       {Field::PlanetName, "None"}, {Field::Size, "1000"},
      {Field::Res, "10"},         {Field::Pop, "0"},           {Field::Col, "0"},
      {Field::Ind, "0"},          {Field::Cap, "0"},
  };
  for (const auto& [field, value] : startValues)
    EXPECT_EQ(TextOf(field), value) << static_cast<int>(field);
  EXPECT_FALSE(WidgetOf<QCheckBox>(Option::Terraforming)->isChecked());
  EXPECT_FALSE(WidgetOf<QCheckBox>(Option::AutoSave)->isChecked());
  EXPECT_EQ(WidgetOf<QLabel>(Part::ColumnHeader)->text(), kNarrowHeader);
  EXPECT_TRUE(MemoLinesOf(Memo::Table).empty());
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), (Lines{"ON 0 COL = 0", "ON 0 CAP = 0"}));
  EXPECT_EQ(WidgetOf<QLabel>(Part::DateLabel)->text(), "Date of Calculating=...");
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A settings file that is there but cannot be read (a link to /dev/zero,
// which would be read until the memory ran out): the window says so, starts
// with the start values, and its closing does not write over the link.
TEST_F(FormTest, StartOnASettingsFileThatCannotBeReadShowsTheErrorAndTheStartValues) {
  const QString ini = InProgramDir("Tovrask.ini");
  ASSERT_TRUE(QFile::link("/dev/zero", ini));
  // The first call of Form() builds the window, which reads its settings then, so the link has to
  // be in place before this line.
  Form();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.front().startsWith("Cannot open file " + ini)) << errors.front().toStdString();
  EXPECT_EQ(TextOf(Field::Game), "EmptyGame");
  EXPECT_EQ(TextOf(Field::Size), "1000");
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), (Lines{"ON 0 COL = 0", "ON 0 CAP = 0"}));
  EXPECT_EQ(WidgetOf<QLabel>(Part::ColumnHeader)->text(), kNarrowHeader);

  Form().close();
  // Had the closing put an ordinary file in the link's place, the target would be empty here.
  EXPECT_EQ(QFileInfo(ini).symLinkTarget(), "/dev/zero");
}

TEST_F(FormTest, ControlsCarryTheirCaptionsAndHints) {
  EXPECT_EQ(Form().windowTitle(), "Calculate for planets (Morvane)");
  const std::pair<const char*, const char*> hints[] = {
      {WidgetName(Field::Game), "Game"},
      {WidgetName(Field::Turn), "Turn number"},
      {WidgetName(Field::Variant), "Calculation variant N"},
      {WidgetName(Field::Planet), "Planet number"},
      {WidgetName(Field::PlanetName), "Planet name"},
      {WidgetName(Field::Cap),
       "Accumulated industry of the planet (at the start of the calculation)"},
      {WidgetName(Memo::Schedule), "ON turn COL(CAP) = [+/-] Value"},
      {WidgetName(Part::CalculateButton), "Calculate (F9)"},
      {WidgetName(Part::LoadButton), "Load a saved calculation variant from disk (Ctrl+O)"},
      {WidgetName(Part::SaveAsButton), "Save the calculation results to a text file (Ctrl+S)"},
      {WidgetName(Option::Terraforming), "With terraforming (for Sargona)"},
      {WidgetName(Option::AutoSave), "Save the calculation results to disk automatically"},
      {WidgetName(Part::DateLabel), "Date of calculation"},
  };
  for (const auto& [name, hint] : hints)
    EXPECT_EQ(Find<QWidget>(name)->toolTip(), QString::fromUtf8(hint)) << name;
  EXPECT_EQ(WidgetOf<QCheckBox>(Option::Terraforming)->text(), "Terraforming");
  EXPECT_EQ(WidgetOf<QCheckBox>(Option::AutoSave)->text(), "Autosave Result in SubDirectory");
  EXPECT_EQ(WidgetOf<QLabel>(Caption{Field::Turn})->text(), "Turn=");
  EXPECT_EQ(WidgetOf<QLabel>(Caption{Field::Variant})->text(), "Variant N =");
  // The form is not shown in this test, so isVisible() would be false for any of its widgets.
  // isVisibleTo() asks whether the memo would appear once the form is shown, and so proves that it
  // is hidden in its own right.
  EXPECT_FALSE(WidgetOf<QPlainTextEdit>(Memo::Report)->isVisibleTo(&Form()));
  for (const char* name : {WidgetName(Part::BodySplitter), WidgetName(Part::InputSplitter)})
    EXPECT_EQ(Find<QSplitter>(name)->orientation(), Qt::Vertical) << name;
}

TEST_F(FormTest, TableFontsAreFixedPitchAndTheTableDoesNotWrap) {
  auto* header = WidgetOf<QLabel>(Part::ColumnHeader);
  auto* table = WidgetOf<QPlainTextEdit>(Memo::Table);
  // QFontInfo describes the font that the system really supplied, which may differ from the one
  // the widget asked for.
  EXPECT_TRUE(QFontInfo(header->font()).fixedPitch());
  EXPECT_TRUE(QFontInfo(table->font()).fixedPitch());
  EXPECT_TRUE(header->font().bold());
  // A wrapped row would continue on the next screen line and its numbers would stand under the
  // wrong captions.
  EXPECT_EQ(table->lineWrapMode(), QPlainTextEdit::NoWrap);
  // Bold and regular glyphs have the same advance, so the columns line up.
  const QString row = QString::fromLatin1(kNarrowHeader);
  // A difference of a single pixel per glyph would add up along the 45 characters and put the last
  // bar about 45 pixels away from its column.
  EXPECT_EQ(QFontMetrics(header->font()).horizontalAdvance(row),
            QFontMetrics(table->font()).horizontalAdvance(row));
}

TEST_F(FormTest, SpinEditsTakeAnyIntegerAndSpeedButtonsNoFocus) {
  for (const char* name :
       {WidgetName(Field::Turn), WidgetName(Field::Variant), WidgetName(Field::Planet)}) {
    auto* spin = Find<QSpinBox>(name);
    // A QSpinBox starts with the range 0 to 99 and clamps what is set outside it, so the range
    // must be widened for the full int to fit.
    EXPECT_EQ(spin->minimum(), INT_MIN) << name;
    EXPECT_EQ(spin->maximum(), INT_MAX) << name;
    EXPECT_EQ(spin->singleStep(), 1) << name;
  }
  // The smallest int is the hard case: its digits without the sign do not fit into an int, so it
  // must be taken together with the minus.
  Form().Fields().SetText(Field::Turn, "-2147483648");
  EXPECT_EQ(TextOf(Field::Turn), "-2147483648");
  for (const char* name : {WidgetName(Part::CalculateButton), WidgetName(Part::LoadButton),
                           WidgetName(Part::SaveAsButton), WidgetName(Part::AboutButton)}) {
    auto* button = Find<QToolButton>(name);
    // A button that took the focus on a click would make the user leave the field being edited,
    // and leaving a wired field tidies all fields.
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
  // The value -1000 has just enough digits for one group separator, and the two ends of the range
  // have room for three.
  const int values[] = {INT_MIN, INT_MIN + 1, -1000, 1234567, INT_MAX};
  const std::pair<Field, const char*> spins[] = {{Field::Turn, WidgetName(Field::Turn)},
                                                 {Field::Variant, WidgetName(Field::Variant)},
                                                 {Field::Planet, WidgetName(Field::Planet)}};
  for (const QLocale& locale : locales) {
    for (const auto& [field, name] : spins) {
      auto* spin = Find<SpinEdit>(name);
      // The separator comes from the widget's locale: a comma for the United States, a dot for
      // Germany and a space for Russia. One locale alone could hide a grouping that shows in
      // another.
      spin->setLocale(locale);
      for (int value : values) {
        const std::string expected = std::to_string(value);
        // Setting a value that the spin edit already holds might leave its text as it was. Another
        // value goes in first, so that the next line is a real change and writes the text anew;
        // INT_MIN itself needs a neighbour for this.
        spin->setValue(value == INT_MIN ? INT_MIN + 1 : INT_MIN);
        spin->setValue(value);
        EXPECT_EQ(TextOf(field), expected) << name << " set, " << locale.name().toStdString();
        // This changes the shown text as typing would. interpretText() then parses it and writes
        // it back, which is the second way a separator could get in.
        spin->lineEdit()->setText(QString::fromStdString(expected));
        spin->interpretText();  // as leaving the field does
        EXPECT_EQ(TextOf(field), expected) << name << " typed, " << locale.name().toStdString();
        // The right text is not enough: the number parsed from it must be the same one.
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
  for (const char* name : {WidgetName(Part::BodySplitter), WidgetName(Part::InputSplitter)}) {
    // Handle 0 of a QSplitter stays hidden; handle 1 is the bar between the first and the second
    // pane.
    const QImage bar = Find<QSplitter>(name)->handle(1)->grab().toImage();
    ASSERT_FALSE(bar.isNull()) << name;
    // The splitters are vertical, so their bars lie across the window and going down the rows
    // crosses the whole thickness of the bar. A frame or a groove drawn by the style would show as
    // a row of another colour.
    for (int y = 0; y < bar.height(); ++y)
      EXPECT_EQ(bar.pixelColor(bar.width() / 2, y), QColor(0, 0, 128)) << name << " row " << y;
  }
  for (QWidget* widget : Form().findChildren<QWidget*>())
    EXPECT_TRUE(widget->styleSheet().isEmpty()) << widget->objectName().toStdString();
}

// For tests that move the keyboard focus: a widget gets it only in an active window, so the form
// is shown and activated before each test.
class ShownFormTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    Form().show();
    QApplication::setActiveWindow(&Form());
    // A fatal failure in SetUp keeps the test's body from running, so no focus check is made in a
    // window that never became active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
  }
  // The Tab reason makes this an ordinary move between fields, unlike the focus change that a
  // popup causes.
  void FocusField(const char* name) {
    Find<QWidget>(name)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  void LeaveBy(const char* next) { FocusField(next); }
  void Retype(const char* name, const QString& text) {
    auto* edit = Find<QLineEdit>(name);
    // The focus comes before the text. Taking it leaves the previous field, whose handler may tidy
    // all fields, and would strip the blanks of the new text if they were already there. The text
    // then stays as given until this field is left.
    edit->setFocus(Qt::TabFocusReason);
    edit->setText(text);
  }
};

TEST_F(ShownFormTest, TabMovesThroughTheFieldsInTheirOrder) {
  // The schedule and the table are stops on the way like the fields, so Tab has to leave a memo
  // too and may not type a tab character into it.
  const QStringList order = {
      WidgetName(Field::Game),   WidgetName(Field::Turn),          WidgetName(Field::Variant),
      WidgetName(Field::Planet), WidgetName(Field::PlanetName),    WidgetName(Field::Size),
      WidgetName(Field::Res),    WidgetName(Field::Pop),           WidgetName(Field::Col),
      WidgetName(Field::Ind),    WidgetName(Field::Cap),           WidgetName(Memo::Schedule),
      WidgetName(Memo::Table),   WidgetName(Option::Terraforming), WidgetName(Option::AutoSave)};
  FocusField(WidgetName(Field::Game));
  QStringList visited = {QApplication::focusWidget()->objectName()};
  for (int i = 1; i < order.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    // The whole route is collected and compared at the end, so a failure shows where the order
    // breaks; a lost focus is noted as a name instead of being dereferenced.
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
  // A field with nothing but blanks gets its start value back: 1000 for Size, 10 for Res and 0 for
  // Cap. In any other case the spaces at both ends go and the rest is kept as typed, so "  g1 "
  // becomes "g1".
  const Case cases[] = {
      {WidgetName(Field::Size), Field::Size, "   ", "1000"},
      {WidgetName(Field::Res), Field::Res, "", "10"},
      {WidgetName(Field::Game), Field::Game, "  g1 ", "g1"},
      {WidgetName(Field::Pop), Field::Pop, "\t5 ", "\t5"},  // a tab is no blank
      {WidgetName(Field::Col), Field::Col, "abc", "abc"},   // no number test
      {WidgetName(Field::Cap), Field::Cap, "  ", "0"},
  };
  for (const Case& c : cases) {
    Retype(c.field, c.typed);
    // Leaving needs a field to go to that is not the one being left: setting the focus where it
    // already is would run no handler.
    LeaveBy(c.field == std::string(WidgetName(Field::Ind)) ? WidgetName(Field::Cap)
                                                           : WidgetName(Field::Ind));
    EXPECT_EQ(TextOf(c.id), c.tidied) << c.field;
  }
}

// A popup such as a field's context menu takes the focus for a moment: that
// is no leaving of the field, so nothing is tidied.
TEST_F(ShownFormTest, AFocusLossToAPopupTidiesNothing) {
  Retype(WidgetName(Field::Size), "  12  ");
  auto* size = WidgetOf<QLineEdit>(Field::Size);
  QMenu menu(size);
  menu.addAction("Copy");
  // popup() returns at once with the menu open, while exec() would wait here for a choice.
  menu.popup(size->mapToGlobal(QPoint(5, 5)));
  QApplication::processEvents();
  // Without an open menu the unchanged text below would prove nothing.
  ASSERT_TRUE(menu.isVisible());
  EXPECT_EQ(TextOf(Field::Size), "  12  ");
  menu.close();
  QApplication::processEvents();
  // Closing the menu gives the focus back to the field, and that must not tidy anything either.
  // The real leaving below then turns "  12  " into "12", which shows that the handler was still
  // connected.
  EXPECT_EQ(TextOf(Field::Size), "  12  ");
  LeaveBy(WidgetName(Field::Res));
  EXPECT_EQ(TextOf(Field::Size), "12");
}

// A plain QSpinBox that is left empty puts its last valid value back, which would be 1 here. This
// field has to turn to 0, in its text and in its value alike.
TEST_F(ShownFormTest, EmptiedVariantNumberBecomesZero) {
  auto* variant = WidgetOf<QSpinBox>(Field::Variant);
  ASSERT_EQ(TextOf(Field::Variant), "1");
  variant->setFocus(Qt::TabFocusReason);
  variant->selectAll();
  QTest::keyClick(variant, Qt::Key_Backspace);
  // While the field has the focus it may stay empty, so that the user can type a new number.
  ASSERT_EQ(TextOf(Field::Variant), "");
  LeaveBy(WidgetName(Field::Size));
  EXPECT_EQ(TextOf(Field::Variant), "0");
  EXPECT_EQ(variant->value(), 0);
}

// Tidying treats all fields, but not each field starts it: the blanks around the name survive
// leaving the name itself and go when Size is left.
TEST_F(ShownFormTest, TheNameFieldIsTidiedOnlyWhenAWiredFieldIsLeft) {
  Retype(WidgetName(Field::PlanetName), "  Alpha  ");
  LeaveBy(WidgetName(Memo::Schedule));  // leaving the name field runs no handler
  EXPECT_EQ(TextOf(Field::PlanetName), "  Alpha  ");
  FocusField(WidgetName(Field::Size));
  LeaveBy(WidgetName(Memo::Schedule));
  EXPECT_EQ(TextOf(Field::PlanetName), "Alpha");
}

TEST_F(ShownFormTest, ClickingASpeedButtonKeepsTheFocusInTheField) {
  Retype(WidgetName(Field::PlanetName), " x ");
  nextSaveFile.reset();
  QTest::mouseClick(WidgetOf<QToolButton>(Part::SaveAsButton), Qt::LeftButton);
  // The count shows that the click reached the button's handler; otherwise the kept focus would
  // mean nothing. The blanks still in the name show that the handler tidied no field on its way.
  EXPECT_EQ(saveAsks, 1);
  EXPECT_EQ(QApplication::focusWidget(), WidgetOf<QWidget>(Field::PlanetName));
  EXPECT_EQ(TextOf(Field::PlanetName), " x ");
}

TEST_F(FormTest, TerraformingSwitchesTheHeaderAndLeavesTheRows) {
  auto* terraforming = WidgetOf<QCheckBox>(Option::Terraforming);
  Form().Fields().List(Memo::Table).Assign({"row one", "row two"});
  // The click aims near the left edge, where the box and its caption are, because the middle of a
  // wide check box may be empty space.
  QTest::mouseClick(terraforming, Qt::LeftButton, {}, QPoint(5, terraforming->height() / 2));
  EXPECT_TRUE(terraforming->isChecked());
  EXPECT_EQ(WidgetOf<QLabel>(Part::ColumnHeader)->text(), kWideHeader);
  terraforming->setChecked(false);  // a change made by the program switches it too
  EXPECT_EQ(WidgetOf<QLabel>(Part::ColumnHeader)->text(), kNarrowHeader);
  // The header was switched twice by now and the rows were not touched: they keep the form they
  // were calculated in.
  EXPECT_EQ(MemoLinesOf(Memo::Table), (Lines{"row one", "row two"}));
}

TEST_F(ShownFormTest, FieldsTakeCyrillicAndRefuseWhatWindows1251CannotHold) {
  auto* game = WidgetOf<QLineEdit>(Field::Game);
  Retype(WidgetName(Field::Game), "");
  // The first six characters have a place in Windows-1251, with № as the byte B9. The last one has
  // none and is dropped alone, without harm to what was typed before it.
  TypeText(game, QStringLiteral("Игра№1中"));
  EXPECT_EQ(game->text(), QStringLiteral("Игра№1"));
  EXPECT_EQ(TextOf(Field::Game), "\xC8\xE3\xF0\xE0\xB9\x31");

  auto* schedule = WidgetOf<QPlainTextEdit>(Memo::Schedule);
  schedule->clear();
  schedule->setFocus();
  // € and ё exist in Windows-1251, as the bytes 88 and B8, and ő does not.
  TypeText(schedule, QStringLiteral("€ёő"));
  QApplication::clipboard()->setText(QStringLiteral("ON 1 COL = 1 中"));
  // Pasting works differently from typing: one character that cannot be held refuses the whole
  // text, so not even "ON 1 COL = 1" gets in. The next paste fits completely and adds its Ж, the
  // byte C6, at the cursor.
  schedule->paste();
  EXPECT_EQ(schedule->toPlainText(), QStringLiteral("€ё"));
  QApplication::clipboard()->setText(QStringLiteral("Ж"));
  schedule->paste();
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), (Lines{"\x88\xB8\xC6"}));
}

// Every line break the memos show is a line of the memo: Shift+Enter and a
// pasted line or paragraph separator break the line as Enter does.
TEST_F(ShownFormTest, ShiftEnterAndPastedSeparatorsBreakTheLine) {
  auto* schedule = WidgetOf<QPlainTextEdit>(Memo::Schedule);
  schedule->clear();
  schedule->setFocus();
  TypeText(schedule, "ON 1 COL = 1");
  // By default Qt answers Shift+Enter with a line separator inside the same block, which looks
  // like a new line but leaves both orders in one block. The memo has to start a new block
  // instead.
  QTest::keyClick(schedule, Qt::Key_Return, Qt::ShiftModifier);
  TypeText(schedule, "ON 2 CAP = 2");
  // Enter on the number pad is a key of its own with a modifier of its own, so it is tried apart
  // from Return.
  QTest::keyClick(schedule, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
  // U+2028 is the line separator and U+2029 the paragraph separator. The pasted text starts on the
  // third line, opened by the break above, and its two separators bring the memo to five lines.
  QApplication::clipboard()->setText(
      QStringLiteral("ON 3 COL = 3\u2028ON 4 CAP = 4\u2029ON 5 COL = 5"));
  schedule->paste();
  const Lines orders = {"ON 1 COL = 1", "ON 2 CAP = 2", "ON 3 COL = 3", "ON 4 CAP = 4",
                        "ON 5 COL = 5"};
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), orders);
  EXPECT_FALSE(schedule->toPlainText().contains(QChar::LineSeparator));
  QTest::mouseClick(WidgetOf<QToolButton>(Part::CalculateButton), Qt::LeftButton);
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), orders);  // five orders, none marked faulty

  auto* table = WidgetOf<QPlainTextEdit>(Memo::Table);
  // The table can be edited as well, so it has to break its lines by the same rules as the
  // schedule.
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
  auto* game = WidgetOf<QLineEdit>(Field::Game);
  Retype(WidgetName(Field::Game), "game1");
  for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
    // Both places take the line end. With "\n" the text would be three lines, "x", a section
    // header and a key with the value 1, which a reader of the settings would take for real
    // entries.
    QApplication::clipboard()->setText(
        QString("x%1[CONDITIONS]%1YesSaveInfoInSubDir=1").arg(lineEnd));
    game->paste();
    // The paste is refused as a whole, so not even the leading "x" is added. The line end is
    // printed in hex because it would not be visible in the failure message.
    EXPECT_EQ(game->text(), QStringLiteral("game1")) << QByteArray(lineEnd).toHex().toStdString();
  }
  // Closing writes the settings file, so it has to come before the file is read. The option was
  // never switched on, and its value must still be 0 there.
  ASSERT_TRUE(Form().close());
  EXPECT_TRUE(ReadBytes(InProgramDir("Tovrask.ini")).contains("YesSaveInfoInSubDir=0\r\n"));
}

TEST_F(FormTest, CyrillicFieldsAreSavedAsWindows1251) {
  WidgetOf<QLineEdit>(Field::PlanetName)->setText(QStringLiteral("Сатурн"));
  ASSERT_TRUE(Form().close());
  const QByteArray ini = ReadBytes(InProgramDir("Tovrask.ini"));
  // Six letters give six bytes, one for each; in UTF-8 the same name would take twelve.
  EXPECT_TRUE(ini.contains("PLANET_NAME=\xD1\xE0\xF2\xF3\xF0\xED")) << ini.toStdString();
}

}  // namespace
}  // namespace tovrask::testing
