// The growth chart: the last calculation's Pop, IND, CAP, COL and L against the
// turn (Size and Res too when the run was wide), with markers at the full-build
// turn and at the terraforming end, and a dashed preview of the inputs as they
// are now.
//
// Data flow: its opener (planner_windows.h) hands over the core's Trajectory and Summary of each
// calculation (ShowRun) and of each preview run (ShowPreview); the chart only
// draws their rows, it computes nothing. Each series is a ChartLine, which
// keeps whether the run or preview shown uses it and whether the player hid it;
// a series is drawn when both allow and it has points. Clicking a legend entry
// hides or shows its series (and its preview); hovering names the turn and that row's values; "Save
// image…" writes PNG or SVG as every chart window does (chart_image.h).
#pragma once

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "engine/summary.h"
#include "engine/trajectory.h"
#include "ui/charts/chart_quantity.h"
#include "ui/planner/chart_windows.h"

namespace tovrask {

// The chart view that reports the turn under the mouse.
class TurnChartView : public QChartView {
  Q_OBJECT
 public:
  using QChartView::QChartView;
 signals:
  void turnHovered(double turn);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
};

// A series of the chart with what decides whether it is drawn.
struct ChartLine {
  QLineSeries* series = nullptr;
  bool inUse = false;           // the run or preview shown has it (Size and Res: a wide one only)
  bool hiddenByPlayer = false;  // switched off in the legend
  std::int32_t markerTurn = 0;  // a marker's turn, while it is in use

  bool Shown() const { return inUse && !hiddenByPlayer && series->count() > 0; }
};

class GrowthChartWindow : public GrowthChart {
  Q_OBJECT
 public:
  explicit GrowthChartWindow(QWidget* parent);

  void SetVariant(const QString& game, const QString& planet, const QString& variant) override;
  void ShowRun(const Trajectory& trajectory, const Summary& summary, bool wide) override;
  void ClearRun() override;
  void ShowPreview(const Trajectory& trajectory, bool wide) override;
  void ShowPreviewFault(const QString& message) override;
  void ClearPreview() override;

  // The row under the mouse as the hover label shows it.
  void HoverTurn(double turn);
  void ToggleSeries(QLineSeries* series);
  void SaveImage();

  QChart* Chart() const { return chart_; }
  TurnChartView* View() const { return view_; }
  QLineSeries* RunSeries(Quantity quantity) const;
  QLineSeries* PreviewSeries(Quantity quantity) const;
  QLineSeries* FullBuildMarker() const { return fullBuildMarker_.series; }
  QLineSeries* TerraformingMarker() const { return terraformingMarker_.series; }
  QString PreviewLabelText() const { return previewLabel_->text(); }
  QString HoverText() const { return hoverLabel_->text(); }

  // Asks for the image file, offering `suggested`; a test replaces it.
  // Nothing: cancelled.
  std::function<std::optional<QString>(const QString& suggested)> askImageFile;

 signals:
  void closedByPlayer();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildSeries();
  QLineSeries* AddLine(const QString& name, const QColor& color, Qt::PenStyle style);
  QLineSeries* AddMarker(const QString& name, const QColor& color);
  void WireLegend();
  // The run's or the preview's line of `series`, or a marker's; none for another series.
  ChartLine* LineOf(const QAbstractSeries* series);
  bool InPreview(const QAbstractSeries* series) const;
  void FillSeries(std::vector<ChartLine>& lines, const Trajectory& trajectory, bool wide);
  // `legend` names the marker in the legend, `label` beside its line.
  void PlaceMarker(ChartLine& marker, std::optional<std::int32_t> turn, const QString& legend,
                   const QString& label);
  void Refresh();
  void FitAxes();

  QChart* chart_ = nullptr;
  TurnChartView* view_ = nullptr;
  QValueAxis* turnAxis_ = nullptr;
  QValueAxis* valueAxis_ = nullptr;
  std::vector<ChartLine> run_;      // by Quantity
  std::vector<ChartLine> preview_;  // by Quantity, dashed, not in the legend
  ChartLine fullBuildMarker_;
  ChartLine terraformingMarker_;
  QLabel* previewLabel_ = nullptr;
  QLabel* hoverLabel_ = nullptr;
  QPushButton* saveImageButton_ = nullptr;
  std::optional<Trajectory> shownRun_;
  std::optional<Trajectory> shownPreview_;
  bool runWide_ = false;
  QString caption_;
};

}  // namespace tovrask
