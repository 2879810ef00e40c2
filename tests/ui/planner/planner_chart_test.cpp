// The growth chart through the View menu: its series and markers, the legend,
// the hover text, the live preview on a copy of the inputs, the saved image and
// its own section of the settings file.
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLegendMarker>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QValueAxis>
#include <cmath>
#include <functional>

#include "storage/chart_settings.h"
#include "tests/ui/planner/planner_fixture.h"
#include "tests/ui/svg_reading.h"
#include "text/textutil.h"
#include "ui/planner/growth_chart_window.h"

namespace tovrask::testing {
namespace {

class ChartTest : public WindowPlannerTest {
 protected:
  GrowthChartWindow& Chart() {
    GrowthChartWindow* chart = Tools().Chart();
    EXPECT_NE(chart, nullptr);
    return *chart;
  }
  void OpenChart() {
    Choose("actionGrowthChart");
    ASSERT_NE(Tools().Chart(), nullptr);
    ASSERT_TRUE(Chart().isVisible());
  }
  // Lets the preview, which runs once the events of a change are handled, draw.
  static void Settle() { QCoreApplication::processEvents(); }
  static std::vector<double> Xs(const QLineSeries* series) {
    std::vector<double> xs;
    for (const QPointF& point : series->points()) xs.push_back(point.x());
    return xs;
  }
};

TEST_F(ChartTest, TheChartDrawsTheLastRunWithItsMarkers) {
  EXPECT_EQ(Tools().Chart(), nullptr);  // created on first use
  GrowingPlanet();
  Calculate();
  OpenChart();
  EXPECT_EQ(Chart().parentWidget(), &Form());
  EXPECT_FALSE(Chart().isModal());
  EXPECT_EQ(Chart().windowTitle(), QString::fromUtf8("Growth chart — EmptyGame, 0 None, Var1"));
  EXPECT_TRUE(Entry("actionGrowthChart")->isChecked());
  const Lines rows = TableRows();
  for (Quantity quantity :
       {Quantity::Pop, Quantity::IND, Quantity::CAP, Quantity::COL, Quantity::L}) {
    const QLineSeries* series = Chart().RunSeries(quantity);
    EXPECT_TRUE(series->isVisible()) << QuantityName(quantity).toStdString();
    ASSERT_EQ(series->count(), static_cast<int>(rows.size()));
  }
  // The points are the table's rows: turn 5's Pop, COL, L, IND and CAP.
  const auto row5 = Columns(rows[5]);
  const Quantity narrow[] = {Quantity::Pop, Quantity::COL, Quantity::L, Quantity::IND,
                             Quantity::CAP};
  for (int i = 0; i < 5; ++i) {
    const QPointF point = Chart().RunSeries(narrow[i])->at(5);
    EXPECT_EQ(point.x(), 5);
    EXPECT_EQ(FixedText(point.y(), 2), row5[i + 1]) << QuantityName(narrow[i]).toStdString();
  }
  EXPECT_FALSE(Chart().RunSeries(Quantity::Size)->isVisible());  // a narrow run
  EXPECT_FALSE(Chart().RunSeries(Quantity::Res)->isVisible());
  EXPECT_TRUE(Chart().FullBuildMarker()->isVisible());
  EXPECT_EQ(Xs(Chart().FullBuildMarker()), (std::vector<double>{11, 11}));
  EXPECT_EQ(Chart().FullBuildMarker()->name(), "Fully built at turn 11");
  EXPECT_FALSE(Chart().TerraformingMarker()->isVisible());

  // The chart follows the next Calculate: a wide run with its terraforming end.
  TerraformingPlanet();
  Calculate();
  EXPECT_TRUE(Chart().RunSeries(Quantity::Size)->isVisible());
  EXPECT_TRUE(Chart().RunSeries(Quantity::Res)->isVisible());
  EXPECT_EQ(Chart().RunSeries(Quantity::Size)->count(), static_cast<int>(TableRows().size()));
  EXPECT_EQ(Xs(Chart().TerraformingMarker()), (std::vector<double>{13, 13}));
  EXPECT_EQ(Chart().TerraformingMarker()->name(), "Terraforming ended at turn 13 (Size>2500.00)");
  EXPECT_EQ(Xs(Chart().FullBuildMarker()), (std::vector<double>{18, 18}));

  Choose("actionGrowthChart");  // closes it again
  EXPECT_FALSE(Chart().isVisible());
  EXPECT_FALSE(Entry("actionGrowthChart")->isChecked());
}

TEST_F(ChartTest, TheLegendHidesAndShowsASeriesAndHoverNamesTheRow) {
  GrowingPlanet();
  Calculate();
  OpenChart();
  QLineSeries* ind = Chart().RunSeries(Quantity::IND);
  const QList<QLegendMarker*> markers = Chart().Chart()->legend()->markers(ind);
  ASSERT_EQ(markers.size(), 1);
  emit markers[0]->clicked();
  EXPECT_FALSE(ind->isVisible());
  EXPECT_TRUE(markers[0]->isVisible());  // the entry stays, to show it again
  emit markers[0]->clicked();
  EXPECT_TRUE(ind->isVisible());

  // The mouse over turn 3 of the plot.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Chart()));
  QChart* chart = Chart().Chart();
  const QPointF scene = chart->mapToScene(chart->mapToPosition(QPointF(2.8, 100), ind));
  const QPoint at = Chart().View()->mapFromScene(scene);
  QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(Chart().View()->mapToGlobal(at)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Chart().View()->viewport(), &move);
  const auto row3 = Columns(TableRows()[3]);
  EXPECT_EQ(Chart().HoverText(),
            QString::fromStdString("Turn 3: Pop " + row3[1] + "  IND " + row3[4] + "  CAP " +
                                   row3[5] + "  COL " + row3[2] + "  L " + row3[3]));
}

TEST_F(ChartTest, ThePreviewRunsOnACopyAndNamesAFaultInItsLabel) {
  WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(true);
  GrowingPlanet();
  Calculate();
  OpenChart();
  const Lines table = MemoLinesOf(Memo::Table);
  const Lines schedule = MemoLinesOf(Memo::Schedule);
  const QByteArray result = ReadBytes(InProgramDir("Result.txt"));
  const QByteArray ini = ReadBytes(InProgramDir("Tovrask.ini"));
  const std::string variantDir = Form().Session().Context().variantDir;

  SetField(Field::Pop, "500");
  Settle();
  const QLineSeries* pop = Chart().PreviewSeries(Quantity::Pop);
  EXPECT_TRUE(pop->isVisible());
  EXPECT_EQ(pop->pen().style(), Qt::DashLine);
  EXPECT_EQ(pop->at(0), QPointF(0, 500));
  EXPECT_GT(pop->count(), 12);  // fewer people: a longer way to the full build
  EXPECT_EQ(Chart().PreviewLabelText(), "preview");
  EXPECT_EQ(Chart().RunSeries(Quantity::Pop)->count(), 12);  // the calculation stays beside it

  SetField(Field::Pop, "abc");
  Settle();
  EXPECT_EQ(Chart().PreviewLabelText(), "preview: Pop: 'abc' is not a valid floating point value");
  EXPECT_FALSE(Chart().PreviewSeries(Quantity::Pop)->isVisible());  // no lines of "500" under it
  EXPECT_EQ(Chart().PreviewSeries(Quantity::Pop)->count(), 0);
  SetField(Field::Pop, "500");
  Form().Fields().List(Memo::Schedule).Append("ON x COL = 5");
  Settle();
  EXPECT_TRUE(Chart().PreviewLabelText().startsWith("preview: schedule line 3: ;ON x COL = 5 -> "))
      << Chart().PreviewLabelText().toStdString();
  EXPECT_TRUE(errors.isEmpty());

  // Nothing of the window's calculation moved: table, marks, files, VariantDir.
  Lines expectedSchedule = schedule;
  expectedSchedule.push_back("ON x COL = 5");
  EXPECT_EQ(MemoLinesOf(Memo::Table), table);
  EXPECT_EQ(MemoLinesOf(Memo::Schedule), expectedSchedule);
  EXPECT_EQ(ReadBytes(InProgramDir("Result.txt")), result);
  EXPECT_EQ(ReadBytes(InProgramDir("Tovrask.ini")), ini);
  EXPECT_EQ(Form().Session().Context().variantDir, variantDir);

  Calculate();  // F9 is still the one Calculate; the preview gives way to it
  EXPECT_FALSE(Chart().PreviewSeries(Quantity::Pop)->isVisible());
  EXPECT_TRUE(Chart().PreviewLabelText().isEmpty());
  EXPECT_EQ(Chart().RunSeries(Quantity::Pop)->at(0), QPointF(0, 500));
}

// An empty chart (a faulty field, nothing calculated) and a run of one turn:
// the turn axis counts whole turns.
TEST_F(ChartTest, TheTurnAxisShowsWholeTurns) {
  const std::function<void()> charts[] = {
      [&] { SetField(Field::Pop, "abc"); },
      [&] {
        SetField(Field::Pop, "1000");
        SetField(Field::Ind, "1000");
        Calculate();
      },
  };
  OpenChart();
  for (const auto& chart : charts) {
    chart();
    Settle();
    const auto* turns = qobject_cast<QValueAxis*>(Chart().Chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(turns, nullptr);
    EXPECT_EQ(turns->labelFormat(), "%.0f");
    EXPECT_GE(turns->tickInterval(), 1);
    EXPECT_EQ(turns->tickInterval(), std::round(turns->tickInterval()));
    EXPECT_EQ(turns->min(), std::round(turns->min()));
  }
}

TEST_F(ChartTest, ARunStoppedByAnErrorLeavesNoOlderRunInTheChart) {
  GrowingPlanet();
  Calculate();
  OpenChart();
  ASSERT_EQ(Chart().RunSeries(Quantity::Pop)->count(), 12);
  // The deliveries of turn 1 add up beyond double: the run stops there.
  Form().Fields().List(Memo::Schedule).Assign({"ON 1 CAP = 1e308", "ON 1 CAP = 1e308"});
  Choose("actionCalculate");
  EXPECT_EQ(errors, QStringList{"Floating point overflow."});
  Settle();
  EXPECT_FALSE(Chart().RunSeries(Quantity::Pop)->isVisible());
  EXPECT_FALSE(Chart().FullBuildMarker()->isVisible());
  EXPECT_TRUE(Notes().SummaryText().isEmpty());
  EXPECT_FALSE(Entry("actionExportCsv")->isEnabled());
}

TEST_F(ChartTest, SaveImageWritesPngOrSvg) {
  GrowingPlanet();
  Calculate();
  OpenChart();
  // The suffix decides, whatever its case.
  const std::pair<const char*, QByteArray> kinds[] = {{"chart.png", "\x89PNG"},
                                                      {"chart.svg", "<?xml"},
                                                      {"chart.SVG", "<?xml"},
                                                      {"chart.Png", "\x89PNG"}};
  for (const auto& [name, start] : kinds) {
    const QString file = dir_.path() + "/" + name;
    Chart().askImageFile = [file](const QString&) { return std::optional<QString>(file); };
    Chart().findChild<QPushButton*>("SaveImageButton")->click();
    EXPECT_TRUE(ReadBytes(file).startsWith(start)) << name;
  }
  const QString svg = QString::fromUtf8(ReadBytes(dir_.path() + "/chart.svg"));
  EXPECT_TRUE(svg.contains("Growth chart")) << "the title";
}

// "Save image…" offers the file where Export CSV offers its own (the variant's
// folder once it exists, else the program's), under the same name.
TEST_F(ChartTest, SaveImageOffersTheExportsFolderAndName) {
  GrowingPlanet();
  OpenChart();
  for (bool autoSave : {false, true}) {
    SCOPED_TRACE(autoSave);
    WidgetOf<QCheckBox>(Option::AutoSave)->setChecked(autoSave);
    Calculate();
    QString csv, image;
    Tools().askExportFile = [&csv](const QString& name) {
      csv = name;
      return std::optional<QString>();
    };
    Choose("actionExportCsv");
    Chart().askImageFile = [&image](const QString& name) {
      image = name;
      return std::optional<QString>();
    };
    Chart().findChild<QPushButton*>("SaveImageButton")->click();
    ASSERT_TRUE(csv.endsWith(".csv")) << csv.toStdString();
    EXPECT_EQ(image, csv.chopped(4) + ".png");
    const QString folder = QFileInfo(image).absolutePath() + "/";
    if (autoSave)
      EXPECT_NE(folder, programDir) << "the variant's folder";
    else
      EXPECT_EQ(image, programDir + "None(EmptyGame).png");
  }
  EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The saved SVG is the chart as shown, in vectors: one line for each series
// shown, through the points where the view draws them, the preview's lines
// dashed, and the marker with its label.
TEST_F(ChartTest, TheSavedSvgDrawsTheShownSeriesThePreviewAndTheMarker) {
  GrowingPlanet();
  Calculate();
  OpenChart();
  SetField(Field::Pop, "500");
  Settle();
  const QString file = dir_.path() + "/chart.svg";
  Chart().askImageFile = [file](const QString&) { return std::optional<QString>(file); };
  Chart().findChild<QPushButton*>("SaveImageButton")->click();
  const SvgDocument svg = ReadSvg(ReadBytes(file));
  ASSERT_TRUE(svg.error.isEmpty()) << svg.error.toStdString();
  EXPECT_EQ(svg.root["width"].toInt(), Chart().View()->width());
  EXPECT_EQ(svg.root["height"].toInt(), Chart().View()->height());
  ASSERT_EQ(svg.Named("title").size(), 1u);
  EXPECT_EQ(svg.Named("title")[0]->text, Chart().windowTitle());

  auto lines = [&svg](const QLineSeries* series, bool dashed) {
    std::vector<const SvgElement*> found;
    for (const SvgElement& element : svg.elements) {
      if ((element.name == "polyline" || element.name == "path") &&
          element.Attribute("stroke") == series->pen().color().name() &&
          element.attributes.contains("stroke-dasharray") == dashed)
        found.push_back(&element);
    }
    return found;
  };
  // Where the view draws a point of a series, in the view's pixels.
  QChart* chart = Chart().Chart();
  const QGraphicsView* view = Chart().View();
  auto shownAt = [&](const QPointF& point, QLineSeries* series) {
    const QPointF scene = chart->mapToScene(chart->mapToPosition(point, series));
    return view->viewportTransform().map(scene) + QPointF(view->viewport()->pos());
  };
  for (Quantity quantity : kQuantities) {
    SCOPED_TRACE(QuantityName(quantity).toStdString());
    QLineSeries* run = Chart().RunSeries(quantity);
    QLineSeries* preview = Chart().PreviewSeries(quantity);
    const auto runLines = lines(run, false);
    const auto previewLines = lines(preview, true);
    if (!run->isVisible()) {  // Size and Res of a narrow run
      EXPECT_TRUE(runLines.empty());
      EXPECT_TRUE(previewLines.empty());
      continue;
    }
    ASSERT_EQ(runLines.size(), 1u);
    ASSERT_EQ(previewLines.size(), 1u);
    EXPECT_EQ(runLines[0]->Attribute("stroke-width"), "2");
    const std::vector<QPointF> points = runLines[0]->Points();
    ASSERT_EQ(points.size(), static_cast<size_t>(run->count()));
    for (int i = 0; i < run->count(); ++i) {
      const QPointF expected = shownAt(run->at(i), run);
      EXPECT_NEAR(points[i].x(), expected.x(), 0.01) << i;
      EXPECT_NEAR(points[i].y(), expected.y(), 0.01) << i;
    }
    EXPECT_EQ(previewLines[0]->Points().size(), static_cast<size_t>(preview->count()));
  }

  // The full-build marker: a dash-dot line from the bottom to the top, and its label.
  const auto marker = lines(Chart().FullBuildMarker(), true);
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0]->Attribute("stroke-dasharray").split(',').size(), 4);
  const std::vector<QPointF> ends = marker[0]->Points();
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(ends[0].x(), shownAt({11, 0}, Chart().FullBuildMarker()).x(), 0.01);
  QStringList texts;
  for (const SvgElement* text : svg.Named("text")) texts << text->text;
  EXPECT_TRUE(texts.contains("fully built")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("Fully built at turn 11")) << texts.join('|').toStdString();
  EXPECT_TRUE(texts.contains("Turn")) << "the axis title";
}

// The image goes through the atomic write: a file there is replaced whole,
// nothing is left beside it, and a folder that is not there is named.
TEST_F(ChartTest, SavingAnImageReplacesTheFileWholeOrNamesTheFault) {
  GrowingPlanet();
  Calculate();
  OpenChart();
  QStringList chartErrors;
  Chart().showError = [&chartErrors](const QString& message) { chartErrors << message; };
  const QString folder = dir_.path() + "/images";
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString file = folder + "/chart.svg";
  {
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, 'x'));
  }
  Chart().askImageFile = [file](const QString&) { return std::optional<QString>(file); };
  Chart().findChild<QPushButton*>("SaveImageButton")->click();
  EXPECT_TRUE(chartErrors.isEmpty()) << chartErrors.join('\n').toStdString();
  const QByteArray saved = ReadBytes(file);
  EXPECT_TRUE(saved.startsWith("<?xml"));
  EXPECT_TRUE(saved.trimmed().endsWith("</svg>"));
  EXPECT_FALSE(saved.contains("xxx"));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"chart.svg"});

  const QString missing = folder + "/missing/chart.svg";
  Chart().askImageFile = [missing](const QString&) { return std::optional<QString>(missing); };
  Chart().findChild<QPushButton*>("SaveImageButton")->click();
  EXPECT_EQ(chartErrors, QStringList{"Cannot create file " + missing + "."});
  EXPECT_TRUE(errors.isEmpty());
}

TEST_F(ChartTest, TheChartRemembersWhetherItWasOpenAndItsSize) {
  Form();
  ASSERT_TRUE(Form().close());
  EXPECT_FALSE(ReadBytes(InProgramDir("Tovrask.ini")).contains("GROWTH_CHART"));  // never used

  form.reset();
  OpenChart();
  Chart().resize(640, 420);
  ASSERT_TRUE(Form().close());
  const ChartSettings saved = ReadChartSettings(InProgramDir("Tovrask.ini").toStdString());
  EXPECT_TRUE(saved.open);
  EXPECT_EQ(saved.width, 640);
  EXPECT_EQ(saved.height, 420);

  form.reset();
  Form().show();
  Settle();
  ASSERT_NE(Tools().Chart(), nullptr);  // opened again at start
  EXPECT_TRUE(Chart().isVisible());
  EXPECT_EQ(Chart().size(), QSize(640, 420));
  Chart().close();  // by the player
  EXPECT_FALSE(Entry("actionGrowthChart")->isChecked());
  ASSERT_TRUE(Form().close());
  EXPECT_FALSE(ReadChartSettings(InProgramDir("Tovrask.ini").toStdString()).open);
}

// How many times a file of the folder was saved since the watch began: each
// save writes a temporary file of its own name (".<name>.<pid>.<stamp>.tmp"),
// so no two saves' events are merged into one.
class SaveWatch {
 public:
  explicit SaveWatch(const QString& folder) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    ::inotify_add_watch(fd_, folder.toLocal8Bit().constData(), IN_CREATE);
  }
  ~SaveWatch() { ::close(fd_); }
  SaveWatch(const SaveWatch&) = delete;
  SaveWatch& operator=(const SaveWatch&) = delete;
  int Count(const std::string& name) const {
    const std::string prefix = "." + name + ".";
    int count = 0;
    alignas(inotify_event) char buffer[65536];
    for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        const std::string created = event->len > 0 ? event->name : "";
        if (created.starts_with(prefix) && created.ends_with(".tmp")) ++count;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return count;
  }

 private:
  int fd_;
};

// With the chart used, the settings file is still written once at closing,
// the chart's section after the inputs, as the key-by-key writes left it.
TEST_F(ChartTest, ClosingWritesTheSettingsFileOnceWithTheChartsSection) {
  OpenChart();
  Chart().resize(640, 420);
  const SaveWatch watch(QDir(InProgramDir("")).absolutePath());
  ASSERT_TRUE(Form().close());
  EXPECT_EQ(watch.Count("Tovrask.ini"), 1);
  EXPECT_TRUE(ReadBytes(InProgramDir("Tovrask.ini"))
                  .endsWith("[GROWTH_CHART]\r\nOpen=1\r\nWidth=640\r\nHeight=420\r\n"));
}

}  // namespace
}  // namespace tovrask::testing
