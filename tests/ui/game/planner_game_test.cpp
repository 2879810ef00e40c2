// The game's overview through the View menu, over real game folders that the
// window's own auto-save wrote into a temporary program folder, and a planet
// folder with a real fault among them.
#include <QAbstractButton>
#include <QApplication>
#include <QAreaSeries>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineSeries>
#include <QPlainTextEdit>
#include <QScatterSeries>
#include <QSemaphore>
#include <QSpinBox>
#include <QTimer>
#include <functional>
#include <map>

#include "engine/game.h"
#include "engine/game_tables.h"
#include "engine/planet_label.h"
#include "storage/game_folder.h"
#include "storage/game_ships.h"
#include "tests/ui/planner/planner_fixture.h"
#include "text/textutil.h"
#include "ui/game/game_overview_window.h"

namespace tovrask::testing {
namespace {

// Names the folder "!Vega/" that the tests read; calls of SaveVariant that pass "Other" write
// beside it, into a game the overview does not show.
constexpr const char* kGame = "Vega";

class GameOverviewTest : public WindowPlannerTest {
 protected:
  QString GameDir() const { return programDir + "!" + kGame + "/"; }
  std::string GameDirText() const { return GameDir().toStdString(); }
  // A variant saved by the window itself into the game: planet #planet, VarN.
  void SaveVariant(int planet, int variant, const char* pop, const QStringList& schedule = {},
                   const char* game = kGame) {
    WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
    SetField(Field::Game, game);
    WidgetOf<SpinEdit>(Field::Planet)->setValue(planet);
    WidgetOf<SpinEdit>(Field::Variant)->setValue(variant);
    SetField(Field::Pop, pop);
    WidgetOf<QPlainTextEdit>(Memo::Schedule)->setPlainText(schedule.join('\n'));
    Calculate();
  }
  // #1: Var1 and Var2 (written last, so chosen); #2: Var1; #3: a settings
  // file whose size is no number.
  void ThreePlanets() {
    SaveVariant(1, 1, "1000", {"ON 3 COL = 2", "ON 5 CAP = 10"});
    SaveVariant(2, 1, "200", {"ON 3 CAP = 4"});
    SaveVariant(1, 2, "500");
    QByteArray ini = ReadBytes(GameDir() + "#2/Var1/Tovrask.ini");
    ini.replace("SIZE=1000", "SIZE=abc");
    WriteBytes(GameDir() + "#3/Var1/Tovrask.ini", ini);
  }
  GameOverviewWindow& Window() {
    GameOverviewWindow* window = Tools().Game();
    EXPECT_NE(window, nullptr);
    return *window;
  }
  void OpenAndRead() {
    Choose("actionGameOverview");
    ASSERT_NE(Tools().Game(), nullptr);
    Window().WaitUntilRead();
  }
  // The game as the core reads it, beside the window.
  GameRead CoreGame() {
    GameReadOptions options;
    options.folder.maxSizePlanet = Form().Session().Context().maxSizePlanet;
    return ReadGame(GameDirText(), options);
  }
  int RowOf(const QString& planet) {
    for (int row = 0; row < Window().Model()->rowCount(); ++row)
      if (Cell(row, GamePlanetsModel::Planet) == planet) return row;
    ADD_FAILURE() << planet.toStdString();
    return -1;
  }
  QString Cell(int row, int column) {
    return Window().Model()->index(row, column).data().toString();
  }
  // The row's cell in the table as sorted, on the screen.
  QPoint CellCentre(int sourceRow, int column) {
    const QModelIndex index =
        Window().SortedModel()->mapFromSource(Window().Model()->index(sourceRow, column));
    return Window().Table()->visualRect(index).center();
  }
  static QString Number(double value) { return QString::fromStdString(FixedText(value, 2)); }
  // The turns S..N of the game as the panel works it out.
  GameTurns PanelTurns() { return {*Window().Shown().overview.turns}; }
  // A ship added by its button, then its cells typed: its cargo, value, step,
  // and a turn at each planet by its label ("" leaves the cell empty).
  void AddShip(CargoKind kind, const QString& value, const QString& step,
               const std::map<QString, QString>& turns) {
    CargoDestinationPanel* panel = Window().Destinations();
    ASSERT_TRUE(panel->AddShipButton()->isEnabled());
    panel->AddShipButton()->click();
    QTableWidget* ships = panel->ShipsTable();
    const int row = ships->rowCount() - 1;
    auto* box = qobject_cast<QComboBox*>(ships->cellWidget(row, 0));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(kind == CargoKind::CAP ? 1 : 0);
    ships->item(row, 1)->setText(value);
    ships->item(row, 2)->setText(step);
    for (const auto& [planet, turn] : turns) ships->item(row, ShipColumn(planet))->setText(turn);
  }
  int ShipColumn(const QString& planet) {
    QTableWidget* ships = Window().Destinations()->ShipsTable();
    for (int column = 3; column < ships->columnCount(); ++column)
      if (ships->horizontalHeaderItem(column)->text() == planet) return column;
    ADD_FAILURE() << planet.toStdString();
    return 0;
  }
  // The split's rows as shown: planet, order, ship.
  QStringList SplitRows() {
    QTableWidget* split = Window().Destinations()->Split();
    QStringList rows;
    for (int row = 0; row < split->rowCount(); ++row)
      rows << split->item(row, 0)->text() + " | " + split->item(row, 1)->text() + " | " +
                  split->item(row, 2)->text();
    return rows;
  }
  // The same split as the core's, on the game the core reads.
  QStringList CoreSplitRows(const SplitPlan& plan, const std::vector<GamePlanet>& planets) {
    QStringList rows;
    for (const SplitShare& share : plan.shares)
      rows << QString::fromStdString(planets[share.planet].folder + " | " + share.order + " | " +
                                     std::to_string(share.ship + 1));
    return rows;
  }
  // Event-loop turns until `done`, at most `most`.
  static int TurnsUntil(const std::function<bool()>& done, int most) {
    int turns = 0;
    QTimer ticker;
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
    ticker.start();
    while (!done() && turns < most) QCoreApplication::processEvents();
    return turns;
  }
};

TEST_F(GameOverviewTest, EveryPlanetWithItsChosenVariantItsErrorAndTheGamesTotal) {
  ThreePlanets();
  OpenAndRead();
  EXPECT_EQ(Window().windowTitle(), QString("Game overview: ") + kGame);
  EXPECT_EQ(Window().parentWidget(), &Form());
  // The expected numbers come from a second read through the core, so the test checks what the
  // window shows and not the formulas themselves.
  const GameRead core = CoreGame();
  const GameOverview overview = GameOverviewOf(core.planets, std::nullopt);
  // Three planets and the total row; #3 keeps its row although it could not be read.
  ASSERT_EQ(Window().Model()->rowCount(), 4);
  const int row1 = RowOf("#1"), row2 = RowOf("#2"), row3 = RowOf("#3");
  // Without a Game.ini the variant written last counts, and ThreePlanets() wrote Var2 after Var1.
  EXPECT_EQ(Cell(row1, GamePlanetsModel::Variant), "Var2");
  EXPECT_EQ(Window()
                .Model()
                ->index(row1, GamePlanetsModel::Variant)
                .data(GamePlanetsModel::kVariantsRole)
                .toStringList(),
            QStringList({"Var1", "Var2"}));
  // The core lists #1 and #2 at positions 0 and 1, while their rows in the model are looked up by
  // label. #3 is left out because it has no outcome to compare.
  for (int k = 0; k < 2; ++k) {
    const int row = k == 0 ? row1 : row2;
    const PlanetOutcome& outcome = overview.planets[static_cast<std::size_t>(k)];
    EXPECT_EQ(Cell(row, GamePlanetsModel::Start), QString::number(*outcome.start));
    EXPECT_EQ(Cell(row, GamePlanetsModel::FullBuild),
              outcome.fullBuildTurn ? QString::number(*outcome.fullBuildTurn) : "none");
    EXPECT_EQ(Cell(row, GamePlanetsModel::Production), Number(outcome.production));
    EXPECT_EQ(Cell(row, GamePlanetsModel::Error), "");
  }
  EXPECT_EQ(Cell(row3, GamePlanetsModel::Error), "'abc' is not a valid floating point value");
  // A planet with an error shows an empty cell, not a 0 that could pass for a result.
  EXPECT_EQ(Cell(row3, GamePlanetsModel::Production), "");
  // In the source model the total follows the three planets at rows 0 to 2.
  const int total = 3;
  EXPECT_EQ(Cell(total, GamePlanetsModel::Planet), "Total");
  EXPECT_EQ(Cell(total, GamePlanetsModel::Production), Number(overview.production));
  EXPECT_EQ(Cell(total, GamePlanetsModel::Start), QString::number(overview.turns->start));
  // With no common turn chosen, the box shows the turn that was worked out as the last one.
  EXPECT_EQ(Window().CommonTurnBox()->value(), overview.turns->until);
  // The count includes #3, so it is the number of planet folders and not of planets with a run.
  EXPECT_EQ(
      Window().StatusText(),
      QString("3 planet(s), turns %1 to %2").arg(overview.turns->start).arg(overview.turns->until));

  // Sorted either way by production, the total stays the last row.
  QAbstractItemModel* sorted = Window().SortedModel();
  // Which planet produces more is taken from the core, so the test still holds when a change of
  // the tables swaps them.
  const bool oneFirst = overview.planets[0].production < overview.planets[1].production;
  for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    Window().Table()->sortByColumn(GamePlanetsModel::Production, order);
    QStringList planets;
    for (int row = 0; row < 4; ++row)
      planets << sorted->index(row, GamePlanetsModel::Planet).data().toString();
    EXPECT_EQ(planets.back(), "Total");
    // Where the planet without a production lands is left open; only the order of #1 and #2 is
    // checked.
    planets.removeAll("#3");
    // If #1 produces less, it must come first when ascending and second when descending; otherwise
    // the other way round. Comparing the two truth values covers all four cases.
    EXPECT_EQ(planets.indexOf("#1") < planets.indexOf("#2"),
              oneFirst == (order == Qt::AscendingOrder))
        << planets.join(' ').toStdString();
  }
  EXPECT_FALSE(QFile::exists(GameDir() + "Game.ini")) << "reading writes nothing";
}

TEST_F(GameOverviewTest, TheCommonTurnSummarizesTheRunsUpToIt) {
  ThreePlanets();
  OpenAndRead();
  Window().CommonTurnBox()->setValue(6);
  // A new common turn is worked out in the background too, so the cells still hold the old sums
  // until this returns.
  Window().WaitUntilRead();
  const GameOverview overview = GameOverviewOf(CoreGame().planets, 6);
  EXPECT_EQ(Cell(3, GamePlanetsModel::Production), Number(overview.production));
  // Production counts from the turn after the start: a start of 0 gives "turns 1 to 6".
  EXPECT_EQ(Window().Model()->headerData(GamePlanetsModel::Production, Qt::Horizontal).toString(),
            QString("Production, turns %1 to 6").arg(overview.turns->start + 1));
  // A turn before the game's start gives way to the largest last turn.
  Window().CommonTurnBox()->setValue(overview.turns->start - 1);
  Window().WaitUntilRead();
  const GameOverview whole = GameOverviewOf(CoreGame().planets, std::nullopt);
  // The box itself moves on to the turn used, so it does not keep showing the refused one.
  EXPECT_EQ(Window().CommonTurnBox()->value(), whole.turns->until);
  EXPECT_EQ(Cell(3, GamePlanetsModel::Production), Number(whole.production));
}

TEST_F(GameOverviewTest, AVariantChosenInTheDropDownIsWrittenToGameIniAndShown) {
  ThreePlanets();
  OpenAndRead();
  // A click on #1's variant opens its drop-down; one of its variants is chosen.
  const auto choose = [&](const QString& variant) {
    const QModelIndex cell = Window().SortedModel()->mapFromSource(
        Window().Model()->index(RowOf("#1"), GamePlanetsModel::Variant));
    // Both calls use the same cell, and setting an index that is already current is no change in
    // Qt. Without the reset the second call would open no drop-down.
    Window().Table()->setCurrentIndex({});
    // Qt deletes a closed editor only later, from the event loop. Until then findChild() could
    // return the box of the previous call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the last drop-down
    Window().Table()->setCurrentIndex(cell);
    auto* box = Window().Table()->findChild<QComboBox*>("GameVariantChoice");
    ASSERT_NE(box, nullptr);
    const int index = box->findText(variant);
    ASSERT_GE(index, 0) << variant.toStdString();
    box->setCurrentIndex(index);
    // QComboBox emits activated() only for a choice made by the user, not for setCurrentIndex(),
    // so the test emits it.
    emit box->activated(index);
    Window().WaitUntilRead();
  };
  choose("Var2");  // the variant that is chosen already: nothing is written
  EXPECT_FALSE(QFileInfo::exists(GameDir() + "Game.ini"));
  choose("Var1");
  // Compares exact bytes: CRLF line ends, and an entry for #1 alone. #2 still follows the variant
  // written last and gets no line.
  EXPECT_EQ(ReadBytes(GameDir() + "Game.ini"), QByteArray("[CHOSEN]\r\n#1=Var1\r\n"));
  EXPECT_EQ(Cell(RowOf("#1"), GamePlanetsModel::Variant), "Var1");
  // The core now reads the same Game.ini, so its total is built on Var1 of #1 as well.
  const GameOverview overview = GameOverviewOf(CoreGame().planets, std::nullopt);
  EXPECT_EQ(Cell(3, GamePlanetsModel::Production), Number(overview.production));
}

TEST_F(GameOverviewTest, AChoiceOfAMissingVariantFallsBackAndSaysSoInItsRow) {
  ThreePlanets();
  // #1=Var1 goes against the variant written last, which shows that the file wins. #2=Var9 names a
  // variant that ThreePlanets() never saved.
  const QByteArray choice = "[CHOSEN]\r\n#1=Var1\r\n#2=Var9\r\n";
  WriteBytes(GameDir() + "Game.ini", choice);
  OpenAndRead();
  EXPECT_EQ(Cell(RowOf("#1"), GamePlanetsModel::Variant), "Var1");
  EXPECT_EQ(Cell(RowOf("#1"), GamePlanetsModel::Error), "");
  EXPECT_EQ(Cell(RowOf("#2"), GamePlanetsModel::Variant), "Var1");
  // The fallback is reported in the column that also holds read errors, while the Variant cell
  // names the variant in use.
  EXPECT_EQ(Cell(RowOf("#2"), GamePlanetsModel::Error),
            "The chosen variant Var9 of #2 holds no saved variant; Var1 is used");
  // The choice that leads nowhere stays in the file byte for byte; reading does not tidy it up.
  EXPECT_EQ(ReadBytes(GameDir() + "Game.ini"), choice);
}

TEST_F(GameOverviewTest, ADoubleClickLoadsThePlanetsChosenVariant) {
  ThreePlanets();
  OpenAndRead();
  // The double click thus has to bring back the game as well as the planet and the variant.
  SaveVariant(5, 4, "300", {}, "Other");  // the window shows another game now
  Window().show();
  // #2 has a single variant, so the values expected below can only come from Var1.
  const int row2 = RowOf("#2");
  DoubleClick(Window().Table()->viewport(), CellCentre(row2, GamePlanetsModel::Name));
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(TextOf(Field::Game), kGame);
  EXPECT_EQ(TextOf(Field::Planet), "2");
  EXPECT_EQ(TextOf(Field::Variant), "1");
  EXPECT_EQ(TextOf(Field::Pop), "200");
  EXPECT_EQ(Form().Session().Context().variantDir, GameDirText() + "#2/Var1/");
  // The row stays selected, and where to send can add for the planet at once.
  Window().WaitUntilRead();
  const QModelIndexList selected = Window().Table()->selectionModel()->selectedRows();
  ASSERT_EQ(selected.size(), 1);
  // The selection speaks in sorted rows and row2 is a source row, so it is mapped back before the
  // two are compared.
  EXPECT_EQ(Window().SortedModel()->mapToSource(selected.front()).row(), row2);
  CargoDestinationPanel* panel = Window().Destinations();
  panel->ValueEdit()->setText("10");
  panel->Compute();
  panel->WaitUntilComputed();
  // The ranking's order depends on the results, so the row is found by its label in column 0.
  for (int row = 0; row < panel->Ranking()->rowCount(); ++row)
    if (panel->Ranking()->item(row, 0)->text() == "#2") panel->Ranking()->selectRow(row);
  // Enabled because the main window now shows #2's chosen variant, loaded by the double click.
  EXPECT_TRUE(panel->AddButton()->isEnabled());
}

TEST_F(GameOverviewTest, TheShippingListGroupsTheOrdersByTurnAndIsCopiedAsTabSeparatedText) {
  ThreePlanets();
  OpenAndRead();
  const QAbstractItemModel* tree = Window().ShippingModel();
  const ShippingList list = ShippingListOf(CoreGame().planets);
  const std::vector<ShippingTurn> turns = ShippingTurnsOf(list);
  // The list is flat: each turn's row is followed by the rows of its orders, all without a parent.
  // The row count is therefore turns plus orders.
  ASSERT_EQ(tree->rowCount(), static_cast<int>(turns.size() + list.orders.size()));
  ASSERT_GE(turns.size(), 2u);
  auto cell = [tree](int row, int column) { return tree->index(row, column).data().toString(); };
  // Var2 of #1 is chosen, whose schedule is the default one of turn 0: a
  // turn's row, then its orders.
  EXPECT_EQ(cell(0, 0), "Turn 0");
  EXPECT_TRUE(tree->index(0, 0).data(ShippingListModel::kTurnRole).toBool());
  // Row 0 is the row of turn 0 and its orders follow, so with two orders in turn 0 the row of turn
  // 3 is row 3.
  const int turn3 = 1 + static_cast<int>(turns[0].count);
  EXPECT_FALSE(tree->index(turn3 - 1, 0).data(ShippingListModel::kTurnRole).toBool());
  EXPECT_EQ(cell(turn3, 0), "Turn 3");
  // A turn's row sums its orders and shows "0" for a cargo none of them brings; an order's own row
  // leaves that cell empty.
  EXPECT_EQ(cell(turn3, ShippingListModel::Col), "0");
  EXPECT_EQ(cell(turn3, ShippingListModel::Cap), "4");  // #2's CAP 4
  // Trimmed because only the label matters here, not the space around it.
  EXPECT_EQ(cell(turn3 + 1, 0).trimmed(), "#2");
  EXPECT_EQ(cell(turn3 + 1, ShippingListModel::Cap), "4");
  EXPECT_EQ(cell(turn3 + 1, ShippingListModel::Col), "");
  EXPECT_EQ(cell(turn3 + 1, ShippingListModel::Used), "yes");
  // The row of turn 3 and its one order end the list, so the last row is turn3 + 1.
  EXPECT_EQ(tree->rowCount(), turn3 + 2);  // #1's orders of turn 5 are Var1's, not chosen
  Window().CopyShippingList();
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromStdString(ShippingListTable(list)));
}

TEST_F(GameOverviewTest, TheChartStacksEachPlanetsLAndSavesItsImage) {
  ThreePlanets();
  OpenAndRead();
  QChart* chart = Window().Chart();
  EXPECT_TRUE(chart->series().isEmpty()) << "drawn only once its tab is shown";
  // Tab 1 holds the chart, and switching to it starts the drawing.
  Window().Tabs()->setCurrentIndex(1);
  // Drawing goes on in pieces from the event loop, so the series are complete only after events
  // have been processed until it stops.
  EXPECT_TRUE(Window().ChartDrawing()->Drawing());
  while (Window().ChartDrawing()->Drawing()) QCoreApplication::processEvents();
  // Two planets with a run: two areas, then IND, Pop and the markers.
  const GameRead core = CoreGame();
  const GameTurns turns = *GameTurnsOf(core.planets, std::nullopt);
  // The layers hold values only for the turns at which something changes. `at` lists those turns,
  // and position i in a layer's `top` belongs to turn at[i].
  const std::vector<std::int32_t> at = ChangingTurnsOf(core.planets, turns);
  const std::vector<LLayer> layers = StackedL(core.planets, at);
  // The order in the chart counts too: the areas are read at 0 and 1, and the markers at 4 after
  // the two lines.
  ASSERT_EQ(chart->series().size(), 2 + 2 + 1);
  for (int k = 0; k < 2; ++k) {
    auto* area = qobject_cast<QAreaSeries*>(chart->series()[k]);
    ASSERT_NE(area, nullptr);
    // A layer carries the index of its planet, because a planet without a run has no layer and the
    // two lists need not line up.
    const GamePlanet& planet = core.planets[layers[k].planet];
    EXPECT_EQ(area->name(), QString::fromStdString(PlanetLabel(planet.folder, planet.name)));
    const QList<QPointF> top = area->upperSeries()->points();
    ASSERT_EQ(top.size(), static_cast<qsizetype>(layers[k].top.size()));
    // However few the points, the first and the last lie on the ends of the range, so the area
    // covers all of it.
    EXPECT_EQ(top.front(), QPointF(turns.start, layers[k].top.front()));
    EXPECT_EQ(top.back(), QPointF(turns.until, layers[k].top.back()));
    EXPECT_EQ(area->lowerSeries()->points().back().y(), layers[k].bottom.back());
  }
  auto* markers = qobject_cast<QScatterSeries*>(chart->series()[4]);
  ASSERT_NE(markers, nullptr);
  // Works back from each marker: its x must be the full build turn of some layer, and its y the
  // top of that layer at that turn. With `at` being 0, 3, 7 and a full build in turn 7, the height
  // is top[2].
  for (const QPointF& marker : markers->points()) {
    const auto layer = std::find_if(layers.begin(), layers.end(), [&](const LLayer& each) {
      return each.fullBuildTurn && *each.fullBuildTurn == marker.x();
    });
    ASSERT_NE(layer, layers.end());
    const auto turn = std::find(at.begin(), at.end(), *layer->fullBuildTurn);
    ASSERT_NE(turn, at.end());
    EXPECT_EQ(marker.y(), layer->top[static_cast<std::size_t>(turn - at.begin())]);
  }
  // A planet that is never fully built gets no marker, so the count can be below the number of
  // layers.
  EXPECT_EQ(markers->count(), std::count_if(layers.begin(), layers.end(), [](const LLayer& layer) {
              return layer.fullBuildTurn.has_value();
            }));
  const QString file = QDir(programDir).filePath("game.png");
  // Stands in for the file dialog. It checks the suggested name but answers with another path, so
  // the image must go where the answer says.
  Window().askImageFile = [&](const QString& suggested) {
    EXPECT_EQ(suggested, GameDir() + "Game.png");
    return std::optional<QString>(file);
  };
  Window().show();
  Window().findChild<QAbstractButton*>("GameSaveImageButton")->click();
  // The first four bytes of the PNG signature; "P" is no hex digit, so the escape ends after 89.
  EXPECT_TRUE(ReadBytes(file).startsWith("\x89PNG")) << file.toStdString();
}

TEST_F(GameOverviewTest, AddToScheduleOnlyForThePlanetTheMainWindowShowsThenCalculates) {
  // The order of the two saves matters: the last one leaves #2 in the main window, the only planet
  // that may take an order.
  SaveVariant(1, 1, "1000");
  SaveVariant(2, 1, "200");  // the window shows #2
  OpenAndRead();
  CargoDestinationPanel* panel = Window().Destinations();
  panel->ValueEdit()->setText("10");
  panel->Compute();
  panel->WaitUntilComputed();
  ASSERT_EQ(panel->Ranking()->rowCount(), 2);
  // Kept as bytes, to show at the end that #1's file on disk was not touched either.
  const QByteArray planet1 = ReadBytes(GameDir() + "#1/Var1/COL_CAP.txt");
  const Lines before = MemoLinesOf(Memo::Schedule);
  for (int row = 0; row < 2; ++row) {
    panel->Ranking()->selectRow(row);
    const bool shown = panel->Ranking()->item(row, 0)->text() == "#2";
    EXPECT_EQ(panel->AddButton()->isEnabled(), shown) << row;
    if (shown) continue;
    // Called directly, past the disabled button: the method has to refuse by itself.
    panel->AddToSchedule();  // refused for another planet
    EXPECT_EQ(MemoLinesOf(Memo::Schedule), before);
  }
  // For an arrival in turn 1 this is "ON 1 COL = 10".
  const std::string order = "ON " + std::to_string(panel->ArrivalBox()->value()) + " COL = 10";
  // The loop above ends on whichever planet ranks last, so #2 is selected again.
  for (int row = 0; row < 2; ++row)
    if (panel->Ranking()->item(row, 0)->text() == "#2") panel->Ranking()->selectRow(row);
  panel->AddButton()->click();
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(MemoLinesOf(Memo::Schedule).back(), order);
  // Add does not stop at the text: it also calculates, and with auto-save on that writes the
  // variant.
  EXPECT_TRUE(Notes().HasCalculation());
  EXPECT_EQ(ReadBytes(GameDir() + "#1/Var1/COL_CAP.txt"), planet1);
  // The calculation saved #2's variant: the overview reads the game again.
  EXPECT_TRUE(Window().Reading());
  Window().WaitUntilRead();
  const ShippingList list = ShippingListOf(CoreGame().planets);
  ASSERT_FALSE(list.orders.empty());
  // Orders are listed by turn, and the arrival turn comes after turn 0, so the new order is the
  // last one.
  EXPECT_EQ(list.orders.back().planet, "#2");
  // Turn 0 of #1's default schedule, then the order's turn.
  const QAbstractItemModel* tree = Window().ShippingModel();
  const int last = tree->rowCount() - 1;
  ASSERT_EQ(last + 1, static_cast<int>(ShippingTurnsOf(list).size() + list.orders.size()));
  // The new order is alone in its turn: the last row is the order and the row above it is its
  // turn.
  EXPECT_EQ(tree->index(last - 1, 0).data().toString(),
            QString("Turn %1").arg(panel->ArrivalBox()->value()));
  EXPECT_EQ(tree->index(last - 1, ShippingListModel::Col).data().toString(), "10");
  EXPECT_EQ(tree->index(last, 0).data().toString().trimmed(), "#2");
}

// The answer was worked out on each planet's chosen variant: Add takes it only
// into that variant, once. Another variant of the planet in the main window
// gets a note and a button that loads the chosen one; after an Add, or any
// other read of the game, the answers are out of date until the next Work out.
TEST_F(GameOverviewTest, AddGoesOnlyIntoTheChosenVariantShownAndOnlyOnce) {
  SaveVariant(1, 1, "1000");
  SaveVariant(1, 2, "500");  // written last: #1's chosen variant
  SaveVariant(2, 1, "200");
  // Must be set before the action, which loads from this folder.
  nextFolder = GameDir() + "#1/Var1/";
  Choose("actionLoadVariant");  // #1, but not its chosen variant
  OpenAndRead();
  CargoDestinationPanel* panel = Window().Destinations();
  panel->ValueEdit()->setText("10");
  panel->Compute();
  panel->WaitUntilComputed();
  // Selects by label, since the ranking's order may change with each answer. An unknown label
  // leaves the selection as it is.
  const auto selectPlanet = [&](const QString& label) {
    for (int row = 0; row < panel->Ranking()->rowCount(); ++row)
      if (panel->Ranking()->item(row, 0)->text() == label) panel->Ranking()->selectRow(row);
  };
  selectPlanet("#1");
  // The right planet is not enough: the window shows Var1, while the answer was worked out on
  // Var2.
  EXPECT_FALSE(panel->AddButton()->isEnabled());
  EXPECT_TRUE(panel->AddNote().contains("Var2")) << panel->AddNote().toStdString();
  const Lines var1Schedule = MemoLinesOf(Memo::Schedule);
  panel->AddToSchedule();
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), var1Schedule) << "never into Var1";
  // The overview is never shown in this test, so isVisible() would be false for any button;
  // isVisibleTo() asks only whether it is hidden within the panel.
  ASSERT_TRUE(panel->LoadChosenButton()->isVisibleTo(panel));
  EXPECT_EQ(panel->LoadChosenButton()->text(), "Load #1 Var2");
  panel->LoadChosenButton()->click();
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  EXPECT_EQ(TextOf(Field::Variant), "2");
  EXPECT_TRUE(panel->AddButton()->isEnabled()) << "without picking the row again";
  EXPECT_FALSE(panel->LoadChosenButton()->isVisibleTo(panel));

  panel->AddButton()->click();
  const std::string order = "ON " + std::to_string(panel->ArrivalBox()->value()) + " COL = 10";
  EXPECT_EQ(MemoLinesOf(Memo::Schedule).back(), order);
  const Lines once = MemoLinesOf(Memo::Schedule);
  // Checked before the wait: the Add itself makes the answer out of date, not just the read that
  // its auto-save starts.
  EXPECT_TRUE(panel->OutOfDate());
  EXPECT_FALSE(panel->AddButton()->isEnabled());
  panel->AddToSchedule();  // a second click adds nothing
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), once);
  Window().WaitUntilRead();
  // The finished read must not make the old answer count again; only the next Compute() does.
  EXPECT_TRUE(panel->OutOfDate());
  EXPECT_TRUE(panel->ResultText().startsWith("Out of date")) << panel->ResultText().toStdString();
  EXPECT_FALSE(panel->AddButton()->isEnabled());
  panel->Compute();
  panel->WaitUntilComputed();
  EXPECT_FALSE(panel->OutOfDate());
  // The new answer fills the ranking again, so the row has to be picked once more.
  selectPlanet("#1");
  EXPECT_TRUE(panel->AddButton()->isEnabled());
}

TEST_F(GameOverviewTest, TheSplitAndTheRankingComeFromTheCore) {
  ThreePlanets();
  OpenAndRead();
  CargoDestinationPanel* panel = Window().Destinations();
  panel->KindBox()->setCurrentIndex(0);
  panel->ValueEdit()->setText("4");
  panel->StepEdit()->setText("2");
  panel->Compute();
  panel->WaitUntilComputed();
  const GameRead core = CoreGame();
  const GameTurns turns{*GameTurnsOf(core.planets, std::nullopt)};
  // The panel works up to the turn in the overview's box, so the core is given that turn and not
  // its own default.
  const GameTurns until{turns.start, Window().CommonTurnBox()->value()};
  // 4 in steps of 2 leaves two steps to hand out, for instance both to one planet or one to each.
  const SplitPlan plan =
      BestSplit(core.planets, until, CargoKind::COL, panel->ArrivalBox()->value(), {4, 0}, {2, 0});
  ASSERT_EQ(panel->Split()->rowCount(), static_cast<int>(plan.shares.size()));
  for (std::size_t k = 0; k < plan.shares.size(); ++k)
    EXPECT_EQ(panel->Split()->item(int(k), 1)->text(),
              QString::fromStdString(plan.shares[k].order));
  EXPECT_EQ(panel->ResultText(),
            "Gain " + Number(plan.gain) + ", production " + Number(plan.production));
  // One line for each share: folder, tab, order.
  QString orders;
  for (const SplitShare& share : plan.shares)
    orders += QString::fromStdString(core.planets[share.planet].folder + "\t" + share.order) + "\n";
  panel->CopyOrders();
  EXPECT_EQ(QApplication::clipboard()->text(), orders);
  // The ranking keeps the planet that cannot take part and gives the reason in column 5.
  ASSERT_EQ(panel->Ranking()->rowCount(), 3);
  EXPECT_EQ(panel->Ranking()->item(2, 0)->text(), "#3");  // the planet with an error last
  EXPECT_FALSE(panel->Ranking()->item(2, 5)->text().isEmpty());
  // 4 leaves a remainder of 1 when divided by 3. The split of the previous answer has to go with
  // the error.
  panel->StepEdit()->setText("3");
  panel->Compute();
  panel->WaitUntilComputed();
  EXPECT_EQ(panel->ResultText(), "The value 4 is not a multiple of the step 3");
  EXPECT_EQ(panel->Split()->rowCount(), 0);
  // 4 divides by -2 without a remainder, so the check for multiples alone would let this through.
  panel->StepEdit()->setText("-2");
  panel->Compute();
  panel->WaitUntilComputed();
  EXPECT_EQ(panel->ResultText(), "The step must be greater than 0");
  // A large value in fine steps is too many steps, not a crash of the window.
  panel->ValueEdit()->setText("50000000000000");
  panel->StepEdit()->setText("0.000001");
  panel->Compute();
  panel->WaitUntilComputed();
  EXPECT_EQ(panel->ResultText(), "The value holds more than 10000 steps");

  // The overview's common turn N is the panel's N: the answer worked out for
  // the old one is out of date, and the next is worked out up to the new one.
  panel->ValueEdit()->setText("4");
  panel->StepEdit()->setText("2");
  panel->Compute();
  panel->WaitUntilComputed();
  ASSERT_GT(panel->Split()->rowCount(), 0);
  const std::int32_t shorter = turns.start + 6;
  // The new turn must be a real cut; otherwise both answers could be the same and the last check
  // would show nothing.
  ASSERT_LT(shorter, until.until);
  Window().CommonTurnBox()->setValue(shorter);
  Window().WaitUntilRead();
  EXPECT_TRUE(panel->OutOfDate());
  EXPECT_FALSE(panel->CopyButton()->isEnabled());
  // The clipboard still holds the orders copied earlier. Cleared first, it shows that the refused
  // copy puts nothing there.
  QApplication::clipboard()->clear();
  panel->CopyOrders();
  EXPECT_EQ(QApplication::clipboard()->text(), "");
  panel->Compute();
  panel->WaitUntilComputed();
  const SplitPlan upToShorter = BestSplit(core.planets, {turns.start, shorter}, CargoKind::COL,
                                          panel->ArrivalBox()->value(), {4, 0}, {2, 0});
  EXPECT_FALSE(panel->OutOfDate());
  EXPECT_EQ(panel->ResultText(),
            "Gain " + Number(upToShorter.gain) + ", production " + Number(upToShorter.production));
}

// The player's arrival turn and common turn N stay through every read of the
// game again: the overview chosen again, and an auto-save into this game.
TEST_F(GameOverviewTest, TheArrivalTurnAndTheCommonTurnStayThroughAReadAgain) {
  ThreePlanets();
  OpenAndRead();
  CargoDestinationPanel* panel = Window().Destinations();
  const std::int32_t start = Window().Shown().overview.turns->start;
  ASSERT_EQ(panel->ArrivalBox()->value(), start + 1);
  // Both values differ from their defaults, so falling back to a default would be noticed.
  panel->ArrivalBox()->setValue(start + 2);
  Window().CommonTurnBox()->setValue(start + 6);
  Window().WaitUntilRead();
  // The second entry adds a newer variant to #2, so the values must also outlive a change of the
  // game's content.
  const std::function<void()> readsAgain[] = {
      [&] { Choose("actionGameOverview"); },
      [&] { SaveVariant(2, 2, "900"); },
  };
  for (const auto& readAgain : readsAgain) {
    readAgain();
    // The read starts within the call, before any event is processed, so this must be checked
    // ahead of the wait.
    EXPECT_TRUE(Window().Reading());
    Window().WaitUntilRead();
    EXPECT_EQ(panel->ArrivalBox()->value(), start + 2);
    EXPECT_EQ(Window().CommonTurnBox()->value(), start + 6);
    EXPECT_EQ(Window().Shown().overview.turns->until, start + 6);
  }
}

// Another game saved at the same path: the split and the ranking of the old
// game's planets go, and so does "Copy orders".
TEST_F(GameOverviewTest, AnotherGameAtTheSamePathClearsTheOldAnswer) {
  ThreePlanets();
  OpenAndRead();
  CargoDestinationPanel* panel = Window().Destinations();
  panel->ValueEdit()->setText("4");
  panel->StepEdit()->setText("2");
  panel->Compute();
  panel->WaitUntilComputed();
  ASSERT_GT(panel->Split()->rowCount(), 0);
  ASSERT_TRUE(panel->CopyButton()->isEnabled());
  // Only the path stays the same: #1 to #3 are gone and #5 takes their place.
  ASSERT_TRUE(QDir(GameDir()).removeRecursively());
  // The auto-save into the shown game makes the overview read again; the test does not ask for it.
  SaveVariant(5, 1, "300");  // the only planet of the game now
  Window().WaitUntilRead();
  ASSERT_EQ(Window().Shown().folders.size(), 1u);
  EXPECT_EQ(panel->Split()->rowCount(), 0);
  EXPECT_EQ(panel->Ranking()->rowCount(), 0);
  EXPECT_FALSE(panel->CopyButton()->isEnabled());
  EXPECT_EQ(panel->ResultText(), "");
  // Emptied first, so that a copy of the old orders would show up.
  QApplication::clipboard()->clear();
  panel->CopyOrders();
  EXPECT_EQ(QApplication::clipboard()->text(), "");
}

// A game folder that cannot be read: its error in the status line, no
// spinning bar, and neither the old game's N nor its planets; once the game
// is back, N is its default again.
TEST_F(GameOverviewTest, AFailedReadSaysWhyAndKeepsNoOldCommonTurn) {
  ThreePlanets();
  OpenAndRead();
  const std::int32_t start = Window().Shown().overview.turns->start;
  // A turn other than the default, so that it would be seen if it outlived the failed read.
  Window().CommonTurnBox()->setValue(start + 6);
  Window().WaitUntilRead();
  ASSERT_TRUE(QDir(GameDir()).removeRecursively());
  Choose("actionGameOverview");
  Window().WaitUntilRead();
  EXPECT_TRUE(Window().StatusText().contains(GameDir())) << Window().StatusText().toStdString();
  EXPECT_FALSE(Window().Progress()->isVisibleTo(&Window()));
  // The box uses its minimum for "no turn chosen" and shows words in place of the number.
  EXPECT_EQ(Window().CommonTurnBox()->value(), Window().CommonTurnBox()->minimum());
  EXPECT_EQ(Window().CommonTurnBox()->text(), "largest last turn");
  EXPECT_EQ(Window().Destinations()->Ranking()->rowCount(), 0);
  SaveVariant(1, 1, "1000");
  Window().WaitUntilRead();
  const GameOverview overview = GameOverviewOf(CoreGame().planets, std::nullopt);
  EXPECT_EQ(Window().CommonTurnBox()->value(), overview.turns->until);
  // With one planet in the game the total is the row right after it.
  EXPECT_EQ(Cell(RowOf("#1") + 1, GamePlanetsModel::Production), Number(overview.production));
}

// The largest N there is: the overview is summed and its chart drawn at once,
// from as few points as for the default N.
TEST_F(GameOverviewTest, TheLargestCommonTurnIsShownAtOnce) {
  ThreePlanets();
  OpenAndRead();
  Window().Tabs()->setCurrentIndex(1);
  // Finishes the drawing within the call, so the points can be counted without turning the event
  // loop.
  Window().ChartDrawing()->DrawAllNow();
  const qsizetype points = Window().Shown().chartTurns.size();
  // The largest 32-bit signed turn. Work or memory that grew with the number of turns would mean
  // about two billion steps here.
  Window().CommonTurnBox()->setValue(2147483647);
  Window().WaitUntilRead();
  Window().ChartDrawing()->DrawAllNow();
  const GameOverview overview = GameOverviewOf(CoreGame().planets, 2147483647);
  EXPECT_EQ(Cell(3, GamePlanetsModel::Production), Number(overview.production));
  EXPECT_EQ(Window().StatusText(),
            QString("3 planet(s), turns %1 to 2147483647").arg(overview.turns->start));
  // One point more at most, for the new last turn; beyond the runs nothing else changes.
  EXPECT_LE(static_cast<qsizetype>(Window().Shown().chartTurns.size()), points + 1);
  const QList<QAbstractSeries*> series = Window().Chart()->series();
  ASSERT_FALSE(series.isEmpty());
  auto* top = qobject_cast<QAreaSeries*>(series.front());
  ASSERT_NE(top, nullptr);
  // A double holds this number exactly, so comparing for equality is sound.
  EXPECT_EQ(top->upperSeries()->points().back().x(), 2147483647.0);
}

// The workers hold while the test turns the event loop: the window goes on.
TEST_F(GameOverviewTest, TheWorkersNeverBlockTheWindow) {
  ThreePlanets();
  OpenAndRead();
  // Starts with no permits, so each worker stops in its hook until release() is called. The hooks
  // refer to this local, so both workers must be let go before the test ends.
  QSemaphore release;
  Window().readStarting = [&release] { release.acquire(); };
  Window().Destinations()->workStarting = [&release] { release.acquire(); };
  Choose("actionGameOverview");
  EXPECT_TRUE(Window().Reading());
  // All 50 turns pass with the read still on hold.
  EXPECT_EQ(TurnsUntil([&] { return !Window().Reading(); }, 50), 50);
  EXPECT_TRUE(Window().Progress()->isVisibleTo(&Window()));
  // One permit frees one worker; the panel's worker needs its own further down.
  release.release();
  Window().WaitUntilRead();
  EXPECT_FALSE(Window().Progress()->isVisibleTo(&Window()));

  CargoDestinationPanel* panel = Window().Destinations();
  panel->Compute();
  EXPECT_TRUE(panel->Computing());
  EXPECT_EQ(TurnsUntil([&] { return !panel->Computing(); }, 50), 50);
  EXPECT_TRUE(panel->Progress()->isVisibleTo(panel));
  release.release();
  panel->WaitUntilComputed();
  EXPECT_FALSE(panel->Progress()->isVisibleTo(panel));
  EXPECT_EQ(panel->Ranking()->rowCount(), 3);
}

TEST_F(GameOverviewTest, OnlyAnAutoSaveIntoThisGameRefreshesTheOverview) {
  ThreePlanets();
  OpenAndRead();
  const QString before = Cell(3, GamePlanetsModel::Production);
  // An auto-save, but into another game's folder.
  SaveVariant(7, 1, "700", {}, "Other");
  EXPECT_FALSE(Window().Reading());
  // The opposite case: the right game, but nothing written.
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(false);
  SetField(Field::Game, kGame);
  Calculate();  // no auto-save
  EXPECT_FALSE(Window().Reading());
  // SaveVariant() checks the auto-save box again, so now both conditions hold.
  SaveVariant(2, 2, "900");
  EXPECT_TRUE(Window().Reading());
  Window().WaitUntilRead();
  EXPECT_EQ(Cell(RowOf("#2"), GamePlanetsModel::Variant), "Var2");
  // Guards against a read that runs but leaves the old total in place.
  EXPECT_NE(Cell(3, GamePlanetsModel::Production), before);
  const GameOverview overview = GameOverviewOf(CoreGame().planets, std::nullopt);
  EXPECT_EQ(Cell(3, GamePlanetsModel::Production), Number(overview.production));
}

// Two ships of both kinds, each reaching the planets in turns of its own (the
// second not #1): the split shown is the core's joint split of the same ships,
// the ranking stays the one cargo's, and the orders are copied one a line.
TEST_F(GameOverviewTest, TheJointSplitOfTheShipsIsTheCoresForTheSameShips) {
  ThreePlanets();
  OpenAndRead();
  CargoDestinationPanel* panel = Window().Destinations();
  const GameTurns turns = PanelTurns();
  const std::int32_t s = turns.start;
  const auto turn = [](std::int32_t t) { return QString::number(t); };
  AddShip(CargoKind::CAP, "6", "3", {{"#1", turn(s + 2)}, {"#2", turn(s + 4)}, {"#3", ""}});
  AddShip(CargoKind::COL, "4", "2", {{"#1", ""}, {"#2", turn(s + 1)}, {"#3", turn(s + 3)}});
  panel->ValueEdit()->setText("10");
  panel->Compute();
  panel->WaitUntilComputed();
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  const GameRead core = CoreGame();
  const std::vector<Ship> ships = {{CargoKind::CAP, {6, 0}, {3, 0}, {s + 2, s + 4, std::nullopt}},
                                   {CargoKind::COL, {4, 0}, {2, 0}, {std::nullopt, s + 1, s + 3}}};
  const SplitPlan plan = BestJointSplit(core.planets, turns, ships);
  ASSERT_FALSE(plan.shares.empty());
  EXPECT_EQ(SplitRows(), CoreSplitRows(plan, core.planets));
  for (const SplitShare& share : plan.shares)
    EXPECT_TRUE(share.ship == 0 || share.planet == 1) << "the second ship reaches #2 alone";
  EXPECT_EQ(panel->ResultText(),
            "Gain " + Number(plan.gain) + ", production " + Number(plan.production));
  const std::vector<Destination> ranking =
      RankDestinations(core.planets, turns, {CargoKind::COL, "10", panel->ArrivalBox()->value()});
  ASSERT_EQ(panel->Ranking()->rowCount(), static_cast<int>(ranking.size()));
  EXPECT_EQ(panel->Ranking()->item(0, 2)->text(), Number(ranking[0].gain));
  QString orders;
  for (const SplitShare& share : plan.shares)
    orders += QString::fromStdString(core.planets[share.planet].folder + "\t" + share.order) + "\n";
  panel->CopyOrders();
  EXPECT_EQ(QApplication::clipboard()->text(), orders);
  // A change of the ships puts the answer out of date.
  panel->ShipsTable()->item(0, 1)->setText("9");
  EXPECT_TRUE(panel->OutOfDate());
  EXPECT_FALSE(panel->CopyButton()->isEnabled());
}

// The table is written into Game.ini at each change, beside the choices:
// closing the overview and opening it again, a choice, and a new overview
// that reads the game folder as a restarted program does, all show it.
TEST_F(GameOverviewTest, TheShipsTableSurvivesClosingReopeningAndARestart) {
  ThreePlanets();
  OpenAndRead();
  CargoDestinationPanel* panel = Window().Destinations();
  const std::int32_t s = PanelTurns().start;
  panel->ArrivalBox()->setValue(s + 5);
  AddShip(CargoKind::CAP, "6", "3", {{"#2", ""}});
  AddShip(CargoKind::COL, "4", "2", {{"#1", QString::number(s + 1)}, {"#3", ""}});
  const QByteArray ships =
      "[SHIPS]\r\n1.KIND=CAP\r\n1.VALUE=6\r\n1.STEP=3\r\n1.T.#1=" + QByteArray::number(s + 5) +
      "\r\n1.T.#3=" + QByteArray::number(s + 5) +
      "\r\n2.KIND=COL\r\n2.VALUE=4\r\n2.STEP=2\r\n2.T.#1=" + QByteArray::number(s + 1) +
      "\r\n2.T.#2=" + QByteArray::number(s + 5) + "\r\n";
  EXPECT_EQ(ReadBytes(GameDir() + "Game.ini"), ships);
  const std::vector<ShipPlan> typed = panel->Ships();
  ASSERT_EQ(typed.size(), 2u);
  const auto cells = [](CargoDestinationPanel* shown) {
    QStringList texts;
    QTableWidget* table = shown->ShipsTable();
    for (int row = 0; row < table->rowCount(); ++row) {
      texts << qobject_cast<QComboBox*>(table->cellWidget(row, 0))->currentText();
      for (int column = 1; column < table->columnCount(); ++column)
        texts << table->horizontalHeaderItem(column)->text() + "=" +
                     table->item(row, column)->text();
    }
    return texts;
  };
  const QStringList before = cells(panel);
  Window().close();
  Choose("actionGameOverview");
  Window().WaitUntilRead();
  EXPECT_EQ(cells(Window().Destinations()), before);

  // A choice keeps the ships, and the ships written again keep the choice.
  const auto choice = [&](const QString& variant) {
    Window().Model()->setData(Window().Model()->index(RowOf("#1"), GamePlanetsModel::Variant),
                              variant, Qt::EditRole);
    Window().WaitUntilRead();
  };
  choice("Var1");
  EXPECT_EQ(ReadBytes(GameDir() + "Game.ini"), ships + "[CHOSEN]\r\n#1=Var1\r\n");
  panel->Compute();  // a change after an answer is written as well
  panel->WaitUntilComputed();
  panel->ShipsTable()->item(1, ShipColumn("#3"))->setText(QString::number(s + 2));
  EXPECT_TRUE(ReadBytes(GameDir() + "Game.ini").endsWith("[CHOSEN]\r\n#1=Var1\r\n"));

  GameOverviewWindow restarted(nullptr, Form().Session());
  restarted.Open(GameDirText(), Form().Session().FolderOptions());
  restarted.WaitUntilRead();
  EXPECT_EQ(restarted.Destinations()->Ships(), panel->Ships());
  EXPECT_EQ(cells(restarted.Destinations()), cells(panel));
  EXPECT_EQ(panel->Ships()[1].arrivals.at("#3"), std::to_string(s + 2));

  // Removed, the ship goes from the file too.
  panel->ShipsTable()->setCurrentCell(0, 1);
  panel->RemoveShipButton()->click();
  ASSERT_EQ(panel->Ships().size(), 1u);
  EXPECT_EQ(panel->Ships()[0].kind, CargoKind::COL);
  EXPECT_EQ(ReadShipPlans(GameDirText()), panel->Ships());
}

// The ships belong to their game: the overview of another game shows that
// game's, and coming back shows this one's again.
TEST_F(GameOverviewTest, EachGameShowsItsOwnShips) {
  SaveVariant(1, 1, "1000");
  OpenAndRead();
  AddShip(CargoKind::CAP, "6", "3", {});
  const std::vector<ShipPlan> vega = Window().Destinations()->Ships();
  SaveVariant(4, 1, "300", {}, "Other");
  Choose("actionGameOverview");
  Window().WaitUntilRead();
  ASSERT_EQ(Window().GameDir(), programDir.toStdString() + "!Other/");
  EXPECT_TRUE(Window().Destinations()->Ships().empty());
  EXPECT_EQ(Window().Destinations()->ShipsTable()->rowCount(), 0);
  AddShip(CargoKind::COL, "4", "2", {});
  SaveVariant(1, 2, "900");  // back in this game
  Choose("actionGameOverview");
  Window().WaitUntilRead();
  EXPECT_EQ(Window().Destinations()->Ships(), vega);
  EXPECT_EQ(ReadShipPlans(programDir.toStdString() + "!Other/").size(), 1u);
}

// The shown planet gets both ships' orders, in the ships' order, and one
// calculation; an empty cell keeps a ship away from a planet.
TEST_F(GameOverviewTest, AddWithTwoShipsOnOnePlanetAppendsBothOrdersAndCalculatesOnce) {
  SaveVariant(1, 1, "1000");
  SaveVariant(2, 1, "200");  // the window shows #2
  OpenAndRead();
  CargoDestinationPanel* panel = Window().Destinations();
  const std::int32_t s = PanelTurns().start;
  AddShip(CargoKind::CAP, "4", "4", {{"#1", ""}, {"#2", QString::number(s + 3)}});
  AddShip(CargoKind::COL, "2", "2", {{"#1", ""}, {"#2", QString::number(s + 2)}});
  panel->Compute();
  panel->WaitUntilComputed();
  const QStringList both = {QString("#2 | ON %1 CAP = 4 | 1").arg(s + 3),
                            QString("#2 | ON %1 COL = 2 | 2").arg(s + 2)};
  ASSERT_EQ(SplitRows(), both);
  panel->Split()->selectRow(1);
  ASSERT_TRUE(panel->AddButton()->isEnabled()) << panel->AddNote().toStdString();
  int runs = 0;
  QObject::connect(&Form().Session(), &VariantSession::runStarted, [&runs] { ++runs; });
  const Lines before = MemoLinesOf(Memo::Schedule);
  panel->AddButton()->click();
  ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
  Lines after = before;
  after.push_back("ON " + std::to_string(s + 3) + " CAP = 4");
  after.push_back("ON " + std::to_string(s + 2) + " COL = 2");
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), after);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(panel->OutOfDate());
}

// The core's own message for each fault of a ship's texts, and the single
// cargo's split again once the table holds no ship.
TEST_F(GameOverviewTest, TheErrorOfAShipsTextIsTheCoresMessage) {
  ThreePlanets();
  OpenAndRead();
  CargoDestinationPanel* panel = Window().Destinations();
  const GameTurns turns = PanelTurns();
  AddShip(CargoKind::COL, "4", "2", {});
  struct Fault {
    int column;
    QString text;
    std::string message;
  };
  const Fault faults[] = {
      {1, "4x", NotCargoValueMessage("4x")},
      {2, "3", NotMultipleOfStepMessage("4", "3")},
      {2, "-1", kStepNotPositiveMessage},
      {ShipColumn("#2"), "7q", NotTurnNumberMessage("7q")},
      {ShipColumn("#2"), QString::number(turns.start),
       ArrivalOutsideGameMessage(turns.start, turns.start, turns.until)},
  };
  for (const Fault& fault : faults) {
    QTableWidgetItem* cell = panel->ShipsTable()->item(0, fault.column);
    const QString kept = cell->text();
    cell->setText(fault.text);
    panel->Compute();
    panel->WaitUntilComputed();
    EXPECT_EQ(panel->ResultText().toStdString(), fault.message);
    EXPECT_EQ(panel->Split()->rowCount(), 0);
    cell->setText(kept);
  }
  panel->ShipsTable()->setCurrentCell(0, 0);
  panel->RemoveShip();
  panel->ValueEdit()->setText("4");
  panel->StepEdit()->setText("2");
  panel->Compute();
  panel->WaitUntilComputed();
  const SplitPlan plan = BestSplit(CoreGame().planets, turns, CargoKind::COL,
                                   panel->ArrivalBox()->value(), {4, 0}, {2, 0});
  EXPECT_EQ(panel->ResultText(),
            "Gain " + Number(plan.gain) + ", production " + Number(plan.production));
  EXPECT_EQ(panel->Split()->item(0, 2)->text(), "") << "no ship";
}

// A Game.ini that cannot be written: its error is shown, the table keeps
// what was typed, and the next change that can be written writes it all.
TEST_F(GameOverviewTest, AGameIniThatCannotBeWrittenShowsItsErrorAndLosesNothing) {
  ThreePlanets();
  OpenAndRead();
  CargoDestinationPanel* panel = Window().Destinations();
  AddShip(CargoKind::COL, "4", "2", {});
  ASSERT_TRUE(errors.isEmpty());
  const QString ini = GameDir() + "Game.ini";
  const QByteArray written = ReadBytes(ini);
  ASSERT_TRUE(QFile::remove(ini));
  ASSERT_TRUE(QDir().mkdir(ini));  // a folder where the file stands: it cannot be read
  panel->ShipsTable()->item(0, 1)->setText("8");
  ASSERT_EQ(errors.size(), 1);
  EXPECT_EQ(errors.front(), "Unable to write to " + ini + ".");
  EXPECT_EQ(panel->ShipsTable()->item(0, 1)->text(), "8");
  EXPECT_EQ(panel->Ships()[0].value, "8");
  ASSERT_TRUE(QDir().rmdir(ini));
  WriteBytes(ini, "[CHOSEN]\r\n#1=Var1\r\n");
  panel->ShipsTable()->item(0, 2)->setText("4");
  QByteArray expected = written;
  expected.replace("1.VALUE=4", "1.VALUE=8");
  expected.replace("1.STEP=2", "1.STEP=4");
  EXPECT_EQ(ReadBytes(ini), "[CHOSEN]\r\n#1=Var1\r\n" + expected);
}

}  // namespace
}  // namespace tovrask::testing
