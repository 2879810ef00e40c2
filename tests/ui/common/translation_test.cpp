// The Russian translation of the window: every text the windows show is
// translated in a Russian locale, the texts stay as written in every other
// locale, and Qt's own dialogs and buttons speak Russian along with them; in
// every other locale the window speaks English alone.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QSet>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTranslator>
#include <QXmlStreamReader>

#include "tests/ui/planner/planner_fixture.h"
#include "text/errors.h"
#include "ui/common/translations.h"
#include "ui/game/game_overview_window.h"
#include "ui/planner/compare_window.h"
#include "ui/planner/goal_seek_dialog.h"
#include "ui/planner/growth_chart_window.h"
#include "ui/platform/chart_library_path.h"
#include "ui/platform/instance_guard.h"
#include "ui/window/about_box.h"
#include "ui/window/variant_dialog.h"

namespace tovrask::testing {
namespace {

struct TsMessage {
  QString context;
  QString source;
  QStringList translations;  // one, or one per plural form
  bool finished = true;
};

// The text of a <translation>, or of each of its <numerusform>s.
QStringList ReadTranslation(QXmlStreamReader& xml) {
  QStringList forms;
  QString text;
  while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"translation") {
    if (xml.atEnd()) break;
    if (xml.isStartElement() && xml.name() == u"numerusform") forms << xml.readElementText();
    if (xml.isCharacters()) text += xml.text();
  }
  return forms.isEmpty() ? QStringList{text} : forms;
}

std::vector<TsMessage> ReadTs(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  std::vector<TsMessage> messages;
  QXmlStreamReader xml(&file);
  QString context;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == u"name") {
      context = xml.readElementText();
    } else if (xml.name() == u"message") {
      messages.push_back({context, {}, {}, true});
    } else if (xml.name() == u"source") {
      messages.back().source = xml.readElementText();
    } else if (xml.name() == u"translation") {
      messages.back().finished = xml.attributes().value("type").isEmpty();
      messages.back().translations = ReadTranslation(xml);
    }
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return messages;
}

// Widgets whose texts are data or values of the build, never translated: the
// table's header, the run's words and the date, the About box's program facts,
// the folder the variant dialog shows.
const QSet<QString> kDataWidgets = {WidgetName(Part::ColumnHeader),
                                    WidgetName(Part::StopReason),
                                    WidgetName(Part::DateLabel),
                                    "ProductName",
                                    "Version",
                                    "Copyright",
                                    "Label1",
                                    "Label2",
                                    "HoverLabel"};

// The Russian texts of the .ts source; a text with arguments (%1, %n) stands
// for every text made from it.
class RussianTexts {
 public:
  RussianTexts() {
    static const QRegularExpression argument("%[1-9n]");
    for (const TsMessage& message : ReadTs(TOVRASK_TS_PATH)) {
      for (const QString& translation : message.translations) {
        exact_ << translation;
        if (!translation.contains(argument)) continue;
        QStringList pieces = translation.split(argument);
        for (QString& piece : pieces) piece = QRegularExpression::escape(piece);
        patterns_.emplace_back(QRegularExpression::anchoredPattern(pieces.join(".+")));
      }
    }
  }

  // Whether each part of `text` is a translation: its lines, the words
  // between " · ", a window title before its " — " and the data that follows.
  bool Translated(const QString& text) const {
    static const QRegularExpression order("^ON -?[0-9]+ (COL|CAP) = ");
    for (const QString& line : text.split('\n')) {
      if (order.match(line).hasMatch()) continue;  // a schedule order is data
      for (const QString& part :
           line.section(QString::fromUtf8(" — "), 0, 0).split(QString::fromUtf8(" · ")))
        if (!IsTranslation(part)) return false;
    }
    return true;
  }

 private:
  bool IsTranslation(const QString& part) const {
    if (exact_.contains(part)) return true;
    for (const QRegularExpression& pattern : patterns_)
      if (pattern.match(part).hasMatch()) return true;
    return false;
  }

  QSet<QString> exact_;
  std::vector<QRegularExpression> patterns_;
};

class TranslationTest : public WindowPlannerTest {
 protected:
  void TearDown() override {
    for (QTranslator* translator : translators) delete translator;  // also uninstalls it
  }

  // A hint without the shortcut that may follow it, as in "Расчет (F9)".
  static QString WithoutShortcut(const QString& hint) {
    static const QRegularExpression shortcut(" \\(([^()]+)\\)$");
    const QRegularExpressionMatch match = shortcut.match(hint);
    if (!match.hasMatch()) return hint;
    const QKeySequence keys(match.captured(1), QKeySequence::PortableText);
    if (keys.isEmpty() || keys.toString(QKeySequence::PortableText) != match.captured(1))
      return hint;
    return hint.left(match.capturedStart());
  }

  // Qt's own dialog, whose texts are Qt's translation.
  static bool InsideQtDialog(const QObject* object) {
    for (; object; object = object->parent())
      if (qobject_cast<const QFileDialog*>(object)) return true;
    return false;
  }

  // Every caption, title, hint and menu entry that `window` and its children show.
  static QStringList ShownTexts(QWidget* window) {
    QStringList texts = {window->windowTitle(), window->toolTip()};
    for (QWidget* widget : window->findChildren<QWidget*>()) {
      if (kDataWidgets.contains(widget->objectName()) || InsideQtDialog(widget)) continue;
      texts << WithoutShortcut(widget->toolTip());
      if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
      if (auto* group = qobject_cast<QGroupBox*>(widget)) texts << group->title();
      if (auto* menu = qobject_cast<QMenu*>(widget)) texts << menu->title();
    }
    for (QAction* action : window->findChildren<QAction*>()) {
      if (InsideQtDialog(action) || action->isSeparator()) continue;
      texts << action->text();
    }
    texts.removeAll(QString());
    return texts;
  }

  // Opens every window of the program, after a calculation, and every menu
  // entry's window, and collects every text that they show.
  QStringList OpenEveryWindowAndItsTexts() {
    MainWindow& form = Form();
    auto* dialog = new VariantDialog(&form);
    auto* about = new AboutDialog(&form);
    about->execDialog = [] { return int(QDialog::Accepted); };
    about->ShowAbout();
    // The planner's windows, after a calculation, through their menu entries.
    GrowingPlanet();
    Calculate();
    Choose("actionGrowthChart");
    Choose("actionCompareVariants");
    Choose("actionGoalSeek");
    EXPECT_NE(Tools().Chart(), nullptr);
    EXPECT_NE(Tools().Compare(), nullptr);
    EXPECT_NE(Tools().GoalSeekWindow(), nullptr);
    if (!Tools().Chart() || !Tools().Compare() || !Tools().GoalSeekWindow()) return {};
    Tools().Compare()->WaitUntilFilled();
    Tools().GoalSeekWindow()->FindOrder();
    Tools().GoalSeekWindow()->WaitForAnswer();

    QStringList shown;
    for (QWidget* window :
         {static_cast<QWidget*>(&form), static_cast<QWidget*>(dialog), static_cast<QWidget*>(about),
          static_cast<QWidget*>(Tools().Chart()), static_cast<QWidget*>(Tools().Compare()),
          static_cast<QWidget*>(Tools().GoalSeekWindow())})
      shown << ShownTexts(window);
    // The charts' axes and markers, and the comparison's column titles.
    for (auto* view : {Tools().Chart()->findChild<QChartView*>("GrowthChartView"),
                       Tools().Compare()->findChild<QChartView*>("CompareChartView")}) {
      EXPECT_NE(view, nullptr);
      if (!view) continue;
      shown << view->chart()->title();
      for (QAbstractAxis* axis : view->chart()->axes()) shown << axis->titleText();
      for (QAbstractSeries* series : view->chart()->series())
        if (series->objectName().startsWith("marker")) shown << series->name();
    }
    const QAbstractItemModel* rows = Tools().Compare()->Table()->model();
    for (int column = 0; column < rows->columnCount(); ++column)
      shown << rows->headerData(column, Qt::Horizontal).toString();
    shown << GameOverviewTexts();
    shown.removeAll(QString());
    return shown;
  }

  // The game's overview of a game with a planet saved by the window: its
  // tabs, its tables' headers, its total row, its chart and its answers.
  QStringList GameOverviewTexts() {
    WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
    Calculate();
    Choose("actionGameOverview");
    GameOverviewWindow* game = Tools().Game();
    EXPECT_NE(game, nullptr);
    if (!game) return {};
    game->WaitUntilRead();
    game->Destinations()->Compute();
    game->Destinations()->WaitUntilComputed();
    QStringList shown = ShownTexts(game);
    for (int tab = 0; tab < game->Tabs()->count(); ++tab) shown << game->Tabs()->tabText(tab);
    const QAbstractItemModel* planets = game->Model();
    for (int column = 0; column < planets->columnCount(); ++column)
      shown << planets->headerData(column, Qt::Horizontal).toString();
    const int total = planets->rowCount() - 1;
    for (int column : {GamePlanetsModel::Planet, GamePlanetsModel::Name})
      shown << planets->index(total, column).data().toString();
    const QAbstractItemModel* shipping = game->ShippingModel();
    for (int column = 0; column < shipping->columnCount(); ++column)
      shown << shipping->headerData(column, Qt::Horizontal).toString();
    shown << shipping->index(0, 0).data().toString() << shipping->index(1, 3).data().toString();
    for (QTableWidget* table : {game->Destinations()->Ranking(), game->Destinations()->Split()})
      for (int column = 0; column < table->columnCount(); ++column)
        shown << table->horizontalHeaderItem(column)->text();
    QTableWidget* ships = game->Destinations()->ShipsTable();
    for (int column = 0; column < 3; ++column)  // then the planets' columns, which are data
      shown << ships->horizontalHeaderItem(column)->text();
    game->Tabs()->setCurrentIndex(1);
    game->ChartDrawing()->DrawAllNow();
    QChart* chart = game->Chart();
    shown << chart->title();
    for (QAbstractAxis* axis : chart->axes()) shown << axis->titleText();
    for (QAbstractSeries* series : chart->series())
      if (qobject_cast<QScatterSeries*>(series)) shown << series->name();
    return shown;
  }

  std::vector<QTranslator*> translators;
};

TEST_F(TranslationTest, TheTsSourceHasAFinishedTranslationForEveryText) {
  const std::vector<TsMessage> messages = ReadTs(TOVRASK_TS_PATH);
  EXPECT_GE(messages.size(), 50u);
  for (const TsMessage& message : messages) {
    EXPECT_TRUE(message.finished) << message.context.toStdString() << ": "
                                  << message.source.toStdString();
    for (const QString& translation : message.translations)
      EXPECT_FALSE(translation.trimmed().isEmpty()) << message.source.toStdString();
  }
}

TEST_F(TranslationTest, EveryShownTextOfTheWindowsIsRussian) {
  EXPECT_EQ(WithoutShortcut(QStringLiteral("Расчет (F9)")), QStringLiteral("Расчет"));
  EXPECT_EQ(WithoutShortcut("Copy (Ctrl+Shift+C)"), "Copy");
  EXPECT_EQ(WithoutShortcut(QStringLiteral("С учетом терраформинга (для Саргоны)")),
            QStringLiteral("С учетом терраформинга (для Саргоны)"));
  const RussianTexts russian;
  translators = InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
  ASSERT_EQ(translators.size(), 2u) << "the window's translation and qtbase's";

  MainWindow& form = Form();
  EXPECT_EQ(FindWidget<QLabel>(form, Part::DateLabel)->text(), QStringLiteral("Дата расчета=..."));
  EXPECT_EQ(form.Fields().DateLabel(), "Date of Calculating=...");  // the core's text
  const QStringList shown = OpenEveryWindowAndItsTexts();
  EXPECT_GE(shown.size(), 90);
  for (const QString& text : shown)
    EXPECT_TRUE(russian.Translated(text)) << "not translated: " << text.toStdString();
  EXPECT_EQ(WidgetOf<QLabel>(Part::StopReason)->text(), QStringLiteral("Конец.  CAP=POP"));
  // The order goes into the schedule, named as its caption names it, not into a chart.
  EXPECT_EQ(Tools().GoalSeekWindow()->findChild<QPushButton*>("GoalAddToSchedule")->text(),
            QStringLiteral("Добавить в график (COL, CAP)"));

  EXPECT_EQ(form.windowTitle(), QStringLiteral("Расчет планет (Morvane)"));
  EXPECT_EQ(FindWidget<QLabel>(form, Part::ColumnHeader)->text(),
            "Turn|  Pop  |  Col  |   L   |  IND  |  CAP  |");
  // The save dialog, when the window has built it already.
  if (auto* sd1 = FindWidget<QFileDialog>(form, Part::SaveDialog)) {
    EXPECT_EQ(sd1->nameFilters(), QStringList({QStringLiteral("Текстовые файлы (*.txt)"),
                                               QStringLiteral("Все файлы (*.*)")}));
  }

  // Qt's own standard buttons, from qtbase's translation.
  QMessageBox box(QMessageBox::Question, "t", "q", QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));
}

TEST_F(TranslationTest, EveryOtherLocaleKeepsTheTextsAsWritten) {
  for (const QLocale& locale :
       {QLocale(QLocale::C), QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany),
        QLocale(QLocale::Ukrainian, QLocale::Ukraine)}) {
    EXPECT_TRUE(InstallTranslations(locale).empty()) << locale.name().toStdString();
  }
  MainWindow& form = Form();
  EXPECT_EQ(form.windowTitle(), "Calculate for planets (Morvane)");
  EXPECT_EQ(FindWidget<QGroupBox>(form, Part::InputGroup)->title(), "Initial data : ");
  EXPECT_EQ(FindWidget<QLabel>(form, Part::DateLabel)->text(), "Date of Calculating=...");
  EXPECT_EQ(FindWidget<QLabel>(form, Caption{Field::Game})->toolTip(), "");
  EXPECT_EQ(FindWidget<QLineEdit>(form, Field::Game)->toolTip(), "Game");
}

// The texts of the window that are not on a widget: the refused start's
// messages, the chart library's absence and each form of the core's errors.
QStringList MessageTexts() {
  QStringList texts = {InstanceMessage(InstanceState::AlreadyRunning, "tovrask"),
                       InstanceMessage(InstanceState::MarkerFailed, "tovrask"),
                       ChartLibraryMissingMessage({"/opt/planets/libtovrask_charts.so"})};
  for (const std::string& core :
       {InvalidFloatMessage("55.5"), std::string(kFloatOverflowMessage),
        UnableToWriteMessage("/p/Tovrask.ini"), CannotCreateFileMessage("/p/Result.txt"),
        CannotOpenFileMessage("/p/COL_CAP.txt"), NoSavedVariantMessage("/p/")})
    texts << ShownCoreMessage(core);
  return texts;
}

// In any locale but Russian the window speaks English alone: every caption,
// hint, title, menu entry and message of every window and menu.
TEST_F(TranslationTest, TheEnglishWindowShowsNoCyrillicText) {
  QStringList shown = OpenEveryWindowAndItsTexts();
  shown << MessageTexts();
  // A faulty field's error box, as the player meets it.
  SetField(Field::Size, "55.5x");
  Choose("actionCalculate");
  shown << errors;
  EXPECT_GE(shown.size(), 90);
  static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
  for (const QString& text : shown)
    EXPECT_FALSE(text.contains(cyrillic)) << "not English: " << text.toStdString();
  EXPECT_TRUE(errors.contains("'55.5x' is not a valid floating point value."))
      << errors.join('\n').toStdString();
}

struct CoreMessageCase {
  std::string core;  // as the core throws it, and as the command line prints it
  const char* russian;
};

// The core's errors reach the Russian window in Russian, with what they name
// kept as it is; in English they stay the core's own texts.
TEST_F(TranslationTest, CoreErrorsAreShownInTheWindowsLanguage) {
  const CoreMessageCase cases[] = {
      {InvalidFloatMessage("55.5"), "'55.5' не является допустимым числом с плавающей точкой"},
      {kFloatOverflowMessage, "Переполнение при операции с плавающей точкой"},
      {UnableToWriteMessage("/p/Tovrask.ini"), "Не удалось записать в /p/Tovrask.ini"},
      {CannotCreateFileMessage("/p/%2 %1.txt"), "Не удалось создать файл /p/%2 %1.txt"},
      {CannotOpenFileMessage("/p/COL_CAP.txt"), "Не удалось открыть файл /p/COL_CAP.txt"},
      {NoSavedVariantMessage("/p/!g/#1/Var2/"), "Нет сохраненного варианта в /p/!g/#1/Var2/"},
      {"Cannot open folder /p/x/", "Не удалось открыть папку /p/x/"},
      {"The arrival turn 5 is not a computed turn of the run (10 to 40)",
       "Ход прибытия 5 не входит в рассчитанные ходы (с 10 по 40)"},
      {"Something else entirely", "Something else entirely"},
  };
  for (const CoreMessageCase& row : cases)
    EXPECT_EQ(ShownCoreMessage(row.core), QString::fromStdString(row.core)) << row.core;
  translators = InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
  for (const CoreMessageCase& row : cases)
    EXPECT_EQ(ShownCoreMessage(row.core), QString::fromUtf8(row.russian)) << row.core;
  // In the window's error box, with its full stop.
  SetField(Field::Size, "55.5x");
  Choose("actionCalculate");
  EXPECT_EQ(
      errors,
      QStringList{QStringLiteral("'55.5x' не является допустимым числом с плавающей точкой.")});
}

// Every caption of the input grid ends before its field, in either language:
// "Планета N =" and "Вариант N =" are longer than their English room.
TEST_F(TranslationTest, EveryCaptionEndsBeforeItsField) {
  for (const bool russian : {false, true}) {
    SCOPED_TRACE(russian ? "Russian" : "English");
    if (russian) translators = InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
    CreateForm();
    Form().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));
    for (Field field : kAllFields) {
      auto* caption = Form().findChild<QLabel*>(CaptionName(field));
      auto* widget = Form().findChild<QWidget*>(WidgetName(field));
      ASSERT_NE(caption, nullptr) << WidgetName(field);
      ASSERT_NE(widget, nullptr) << WidgetName(field);
      const int textEnd = caption->x() + caption->contentsMargins().left() +
                          caption->fontMetrics().horizontalAdvance(caption->text().trimmed()) +
                          caption->indent();
      EXPECT_LT(textEnd + 2, widget->x()) << caption->text().toStdString();
      EXPECT_GE(caption->x(), 0) << caption->text().toStdString();
    }
  }
}

// The Russian window keeps its texts word for word.
TEST_F(TranslationTest, TheRussianWindowKeepsItsTextsWordForWord) {
  translators = InstallTranslations(QLocale(QLocale::Russian, QLocale::Russia));
  const std::pair<const char*, const char*> hints[] = {
      {WidgetName(Field::Game), "Партия"},
      {WidgetName(Field::Variant), "N варианта расчета"},
      {WidgetName(Field::Cap), "Накопленная промышленность планеты (на начало расчета)"},
      {WidgetName(Part::CalculateButton), "Расчет (F9)"},
      {WidgetName(Option::Terraforming), "С учетом терраформинга (для Саргоны)"},
      {WidgetName(Part::DateLabel), "Дата расчета"},
  };
  for (const auto& [name, hint] : hints)
    EXPECT_EQ(Find<QWidget>(name)->toolTip(), QString::fromUtf8(hint)) << name;
  EXPECT_EQ(InstanceMessage(InstanceState::AlreadyRunning, "Tovrask.exe"),
            QStringLiteral("Одна копия приложения : \"Tovrask.exe\" - уже работает"));
  EXPECT_EQ(InstanceMessage(InstanceState::MarkerFailed, "x"),
            QStringLiteral("Ошибка выделения памяти"));
  AboutDialog about(&Form());
  about.execDialog = [] { return int(QDialog::Accepted); };
  about.ShowAbout();
  EXPECT_EQ(about.findChild<QLabel*>("NVersion")->text(), QStringLiteral("Версия :"));
  EXPECT_EQ(about.findChild<QTextEdit*>("Memo1")->toPlainText(),
            QStringLiteral("Аналог известной программы Kelbrin.exe.\n"
                           "Позволяет смоделировать раскачку \nпланеты\n"
                           "с учетом терраформинга."));
}

}  // namespace
}  // namespace tovrask::testing
