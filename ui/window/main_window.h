// The main window: the input grid, the cargo schedule, the result table, the
// status bar and the commands' speed buttons, laid out as the form has them,
// and the window's place on the screen.
//
// Data flow: the window builds its widgets under their names in the one table
// of widgets by meaning (form_fields.h) and hands that table, as the session's
// form, to its VariantSession (ui/session/variant_session.h), the one way from
// here to the core. Each handler asks what only the window can ask (the
// variant dialog, the save dialog) and hands the command to the session; a
// Calculate that a number field stopped then puts the focus into that field
// (the session's FaultyField), its text selected. The stop reason in the
// status bar and a close deferred during a run follow the session's signals. The menu bar
// (main_menu.h) holds every command once: its entry, its shortcut and its speed button trigger the
// same action. The planner's part of the window, the notes in the status bar (status_notes.h) and
// the opener of its windows (planner_windows.h), listens to the session as well. The window's own
// place (storage/window_geometry.h) is read once before it is first shown and written in the
// closing's one write of the settings file, only when the player changed it. Edit → Undo load and
// Redo load step through the session's loads (ui/session/load_history.h), and File → Import
// planets… opens the import's dialog (import_dialog.h) on the session.
#pragma once

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "storage/session.h"
#include "storage/window_geometry.h"
#include "ui/common/handler_guard.h"
#include "ui/session/variant_session.h"
#include "ui/window/form_fields.h"
#include "ui/window/main_menu.h"
#include "ui/window/speed_button.h"
#include "ui/window/spin_edit.h"

namespace tovrask {

class AboutDialog;
class ImportDialog;
class LoadHistory;
class VariantDialog;
class PlannerWindows;
class StatusNotes;

using AskPath = std::function<std::optional<QString>()>;
using AskYesNo = std::function<bool(const QString& file)>;

// What the window asks of its surroundings; an empty member takes the default.
struct WindowHooks {
  ErrorBox showError;        // default: a critical message box titled "Tovrask"
  AskPath askVariantFolder;  // default: the variant dialog's SelectVariant
  AskPath askSaveFileName;   // default: the window's save dialog
  AskYesNo askCreateFile;    // default: the save dialog's question before creating a file
  std::optional<Environment> environment;  // default: the system's clock and locale
};

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  // Builds the window and opens the session on `programDir` (Windows-1251,
  // ending in '/'): the program folder's variant is shown.
  explicit MainWindow(const std::string& programDir, WindowHooks hooks = {});
  ~MainWindow() override;

  // Puts other dialogs in place of the window's own (the tests' recorders).
  void SetDialogs(VariantDialog* variantDialog, AboutDialog* aboutBox);
  // The window's dialogs, each built on its first use and kept from then on.
  VariantDialog* VariantFolderDialog();
  AboutDialog* About();
  QFileDialog* SaveDialog();

  // Shows the window as the player left it (its section of Tovrask.ini), and
  // maximized when the section is missing (the first start) or says so; from
  // then on the window remembers its place at the close.
  void ShowAtStart();

  // The handlers of the window's commands.
  void Calculate();
  void LoadVariant();  // asks the variant dialog for a folder
  void SaveAs();       // asks the save dialog for a file
  void ShowAbout();
  // File → Import planets…: the dialog, open until the player closes it.
  void ImportPlanets();
  void TidyInputs();
  // Saves what the closing saves; false when a write failed and the window stays.
  bool SaveAtClose();

  VariantSession& Session() { return *session_; }
  PlannerWindows& Windows() { return *plannerWindows_; }  // the planner's windows
  StatusNotes& Notes() { return *notes_; }
  FormFields& Fields() { return *fields_; }
  ImportDialog* ImportWindow() const;
  LoadHistory& Loads() { return *loads_; }

  AskPath askVariantFolder;
  AskPath askSaveFileName;
  AskYesNo askCreateFile;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildWindow();
  QWidget* BuildStatusBar();
  QWidget* BuildInputGroup();
  QWidget* BuildInputGrid();
  QWidget* BuildCalculateGroup();
  QWidget* BuildToolbar();
  QPlainTextEdit* AddMemo(QWidget* parent, Memo memo);
  QCheckBox* AddCheckBox(QWidget* parent, Option option, const QString& caption, QRect geometry,
                         const QString& hint);
  void AddEdit(QWidget* grid, Field field, QRect geometry, const QString& hint);
  void AddSpin(QWidget* grid, Field field, QRect geometry, const QString& hint);
  SpeedButton* AddSpeedButton(QWidget* parent, Part part, const char* picture, QRect geometry);
  void SetTabOrder();
  void OpenSession(const std::string& programDir, WindowHooks& hooks);
  void ListenToSession();
  void BuildMenu();
  void GiveSpeedButtonsTheirActions();
  void ListenToLoads();
  void AlignHeaderWithTable();
  QWidget* Input(Field field) const;
  QPlainTextEdit* MemoOf(Memo memo) const;
  SpeedButton* Button(Part part) const;
  std::optional<QString> AskSaveFileNameInDialog();
  bool AskCreateFileInDialog(const QString& file);
  std::optional<QString> AskVariantFolderInDialog();
  void FinishDeferredClose();
  void NoteNormalPlace();
  IniEntries PlaceEntries() const;

  WindowControls controls_;
  std::unique_ptr<FormFields> fields_;
  VariantSession* session_ = nullptr;         // a child; the only way from here to the core
  LoadHistory* loads_ = nullptr;              // a child of the session: the undo of its loads
  QPointer<QWidget> importDialog_;            // while it is open
  StatusNotes* notes_ = nullptr;              // a child
  PlannerWindows* plannerWindows_ = nullptr;  // a child
  MainMenu* menu_ = nullptr;
  bool closeRequested_ = false;
  VariantDialog* variantDialog_ = nullptr;
  AboutDialog* aboutBox_ = nullptr;
  QFileDialog* saveDialog_ = nullptr;
  QLabel* stopReason_ = nullptr;
  QMainWindow* dockHost_ = nullptr;        // the body, and the growth chart when docked beside it
  std::array<SpeedButton*, 4> buttons_{};  // Calculate, load, Save As, About
  QString saveFolder_;  // where the save dialog opens: the folder of the file chosen last, at first
                        // the program's
  std::vector<QWidget*> wiredFields_;  // the fields whose focus-out tidies the inputs
  // The place read by ShowAtStart (the first start's when there was none),
  // and the normal place the window has had since; none before ShowAtStart.
  std::optional<MainWindowSettings> placeAtStart_;
  std::optional<WindowRect> normalPlace_;
};

}  // namespace tovrask
