// The comparison view: every variant folder below the program folder in a
// sortable table, filled on a worker thread with its progress shown, and a
// chart that overlays one quantity of the rows the player selects.
//
// Data flow: Fill lists the folders (the core's ListVariantFolders) and runs
// them one by one (RunVariantFolder) on a worker; every few folders the rows
// reach the model (CompareModel) on the window's thread, so the table grows
// while the worker goes on and the main window stays usable. The worker reads
// the folders only; it writes and marks nothing. A double click loads the
// row's folder through the session, as the load-variant command does.
#pragma once

#include <QChartView>
#include <QComboBox>
#include <QFutureWatcher>
#include <QLabel>
#include <QProgressBar>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QTableView>
#include <QWidget>
#include <string>
#include <vector>

#include "storage/variant_folders.h"
#include "ui/planner/chart_windows.h"
#include "ui/planner/compare_model.h"

namespace tovrask {

class CompareWindow : public VariantComparison {
  Q_OBJECT
 public:
  CompareWindow(QWidget* parent, VariantSession& session);
  ~CompareWindow() override;

  void Fill(const std::string& programDir, const CompareOptions& options) override;
  bool Filling() const { return !filled_; }
  void WaitUntilFilled();  // tests and benchmarks

  CompareModel* Model() const { return model_; }
  QSortFilterProxyModel* SortedModel() const { return sorted_; }
  QTableView* Table() const { return table_; }
  QChart* OverlayChart() const { return overlay_->chart(); }
  QComboBox* QuantityBox() const { return quantity_; }
  QSpinBox* CommonTurnBox() const { return commonTurn_; }
  QString ProgressText() const { return progressLabel_->text(); }

  // The source rows selected, in the table's order.
  std::vector<int> SelectedRows() const;
  void DrawOverlay();

 signals:
  void variantChosen(const std::string& folder);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void TakeResults(int begin, int end);
  void Filled();
  void OnCommonTurnEdited(int value);
  void OnRowActivated(const QModelIndex& index);
  void FitColumnsToHeaders();

  VariantSession& session_;
  CompareModel* model_ = nullptr;
  QSortFilterProxyModel* sorted_ = nullptr;
  QTableView* table_ = nullptr;
  QSpinBox* commonTurn_ = nullptr;
  QComboBox* quantity_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QLabel* progressLabel_ = nullptr;
  QChartView* overlay_ = nullptr;
  QFutureWatcher<std::vector<VariantRun>> watcher_;
  bool settingTurn_ = false;
  bool turnChosen_ = false;  // the player chose the common turn; the default no longer follows
  bool filled_ = true;
};

}  // namespace tovrask
