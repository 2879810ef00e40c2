// File → Import planets…: a planets table (a file, or a range copied from a
// spreadsheet) brought into the game of the variant shown, one new variant
// per planet.
//
// Data flow: the dialog takes the table's bytes from a file or the clipboard
// and asks the session (ui/session/variant_session.h) for the import's plan
// on a worker thread (PlanImport: the table read, each plan held against it,
// every new variant calculated; nothing written), so the window never waits
// for it. It shows the planets with the quantities that differ from their
// plans highlighted, the differences one by one, and the folders it would
// write; a fault of the table is shown with its line. Import plans again from
// the game as it is then and writes it on a worker (WriteImport); once written,
// the session tells the windows (ImportWritten) and the dialog closes. Cancel
// writes nothing. The main window's inputs never change.
#pragma once

#include <QDialog>
#include <QFutureWatcher>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "storage/planet_import.h"

class QAbstractItemModel;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableView;

namespace tovrask {

class VariantSession;

class ImportDialog : public QDialog {
  Q_OBJECT
 public:
  ImportDialog(QWidget* parent, VariantSession& session);
  ~ImportDialog() override;

  // Takes a table's bytes and plans their import; `source` names them.
  void TakeTable(const std::string& bytes, const QString& source);
  void TakeFile(const QString& file);
  void TakeClipboard();
  // The Import button.
  void Import();

  // Waits (turning the event loop) until the plan or the write in progress is done.
  void WaitUntilDone();
  const ImportPlan* Plan() const { return plan_.get(); }  // none without a plan
  QString StatusText() const;
  bool ShowsError() const { return showsError_; }
  QAbstractItemModel* PlanetsModel() const;
  QAbstractItemModel* DifferencesModel() const;
  const std::string& GameDir() const { return gameDir_; }

  // The table file chosen by the player; none for Cancel. Tests replace it.
  std::function<std::optional<QString>()> askTableFile;

 private:
  struct Outcome {
    std::shared_ptr<const ImportPlan> plan;  // shared: the worker's result is copied
    std::string error;                       // Windows-1251
    bool written = false;
  };

  void BuildDialog();
  void Replan();
  void Started(const QString& what);
  void Finished();
  void ShowPlan();
  void ShowError(const std::string& message);
  std::optional<std::int32_t> Turn() const;
  std::optional<QString> AskTableFileInDialog();

  VariantSession& session_;
  std::string gameDir_;
  std::string table_;
  bool holdsTable_ = false;
  std::shared_ptr<const ImportPlan> plan_;
  bool showsError_ = false;
  QFutureWatcher<Outcome> worker_;
  bool replanWhenDone_ = false;
  bool working_ = false;  // a plan or a write runs, or its end is not yet shown

  QLabel* sourceLabel_ = nullptr;
  QLabel* gameLabel_ = nullptr;
  QSpinBox* turn_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QTableView* planets_ = nullptr;
  QTableView* differences_ = nullptr;
  QLabel* status_ = nullptr;
  QDialogButtonBox* buttons_ = nullptr;
  QPushButton* importButton_ = nullptr;
  QPushButton* fileButton_ = nullptr;
  QPushButton* pasteButton_ = nullptr;
  class PlanetsTable;
  class DifferencesTable;
  PlanetsTable* planetsModel_ = nullptr;
  DifferencesTable* differencesModel_ = nullptr;
};

}  // namespace tovrask
