// The main window: the input grid, the cargo schedule, the result table and the
// four commands (Calculate, load a variant, Save As, About).
//
// Data flow: the controls hold the whole working state between commands. Each
// handler runs guarded (handler_guard.h): it fills a SavedVariant from the
// widgets once (FormFields, which converts between the widgets' Unicode and the
// core's Windows-1251), calls the core's sequence (storage/session.h) with it
// and the window's AppContext, and shows what the sequence changed or loaded.
// A Calculate run gets the schedule memo (read anew in every turn), the
// terraforming box (read at every row) and the table memo (filled as the run
// goes), and its RunResult is shown in the status bar, the hidden report memo
// and the planner. A Calculate run yields to the event loop once per turn; while
// it runs, a second Calculate, Save As and load-variant are ignored, and a
// close request is kept until the run has ended. The menu bar and the
// planner's windows (planner.h) sit around the window: each command is one
// action of the menu bar (main_menu.h), which its entry, its shortcut and its
// speed button all trigger, and the window tells the planner when a run
// starts, how it ended, when its variant has been saved, when a variant is
// loaded, and whether a table it shows
// without having calculated it (at start, after a load) is the one the inputs
// print (storage/variant_folders.h, CheckShownTable). The window's own place
// (storage/window_geometry.h) is read once before it is first shown and written
// at the close after the planner's settings, only when the player changed it;
// the status texts are elided labels (elided_label.h), so no text widens it.
// Edit → Undo load and Redo load step through the session's loads
// (ui/session/load_history.h), and File → Import planets… opens the import's
// dialog (import_dialog.h) on the session.
#pragma once

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "storage/session.h"
#include "storage/window_geometry.h"
#include "ui/common/handler_guard.h"
#include "ui/session/variant_session.h"
#include "ui/window/form_fields.h"
#include "ui/window/speed_button.h"
#include "ui/window/spin_edit.h"

class QFrame;
class QGroupBox;
class QSplitter;

namespace tovrask {

class TAboutBox;
class TDlgSelVar;
class Planner;
class ImportDialog;
class LoadHistory;

using AskPath = std::function<std::optional<QString>()>;
using AskYesNo = std::function<bool(const QString& file)>;

// What the window asks of its surroundings; an empty member takes the default.
struct FormHooks {
  ErrorBox showError;                      // default: a critical message box titled "Tovrask"
  AskPath askVariantFolder;                // default: the variant dialog's SelectVariant
  AskPath askSaveFileName;                 // default: the save dialog SD1
  AskYesNo askCreateFile;                  // default: SD1's question before creating a file
  std::optional<Environment> environment;  // default: the system's clock and locale
};

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // Runs the creation sequence on `programDir` (Windows-1251, ending in '/').
  explicit TForm1(const std::string& programDir, FormHooks hooks = {});
  ~TForm1() override;

  // Puts other dialogs in place of the window's own (the tests' recorders).
  void SetDialogs(TDlgSelVar* dlgSelVar, TAboutBox* aboutBox);
  // The window's dialogs, each built on its first use and kept from then on.
  TDlgSelVar* VariantDialog();
  TAboutBox* AboutDialog();
  QFileDialog* SaveDialog();

  // Shows the window as the player left it (its section of Tovrask.ini), and
  // maximized when the section is missing (the first start) or says so; from
  // then on the window remembers its place at the close.
  void ShowAtStart();

  void FormCreate(const std::string& programDir);
  bool FormCloseQuery();
  void Edit2Exit();
  void CheckBox1Click(bool checked);
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  // The load-variant command on a folder already chosen (the compare view's).
  void LoadVariantFolder(const QString& folder);
  // File → Import planets…: the dialog, open until the player closes it.
  void ImportPlanets();
  ImportDialog* ImportWindow() const { return importDialog_; }
  LoadHistory& Loads() { return *loads_; }

  Planner& PlannerTools() { return *planner_; }
  VariantSession& Session() { return *session_; }
  bool IsRunning() const { return session_->Running(); }
  const AppContext& Context() const { return session_->Context(); }
  FormFields& Fields() { return *fields_; }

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
  QLineEdit* AddEdit(QWidget* grid, Field field, QRect geometry, const QString& hint);
  SpinEdit* AddSpin(QWidget* grid, Field field, QRect geometry, const QString& hint);
  SpeedButton* AddSpeedButton(QWidget* parent, const char* name, const char* picture,
                              QRect geometry);
  void SetTabOrder();
  void WireHandlers(FormHooks& hooks);
  void ListenToSession();
  void GiveSpeedButtonsTheirActions();
  void AlignHeaderWithTable();
  std::optional<QString> AskSaveFileNameInSD1();
  bool AskCreateFileInSD1(const QString& file);
  std::optional<QString> AskVariantFolderInDialog();
  void FinishDeferredClose();
  std::string SettingsFile() const;
  void NoteNormalPlace();
  IniEntries PlaceEntries() const;

  WindowControls controls_;
  std::unique_ptr<FormFields> fields_;
  VariantSession* session_ = nullptr;     // a child; the only way from here to the core
  LoadHistory* loads_ = nullptr;          // a child of the session: the undo of its loads
  ImportDialog* importDialog_ = nullptr;  // while it is open
  bool closeRequested_ = false;
  TDlgSelVar* DlgSelVar = nullptr;
  TAboutBox* AboutBox = nullptr;

  QLineEdit* Edit2 = nullptr;
  QLineEdit* EditNameP = nullptr;
  SpinEdit* SETurn = nullptr;
  SpinEdit* SEVar = nullptr;
  SpinEdit* SEPlanet = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;
  QPlainTextEdit* Memo3 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* LabelDateCalc = nullptr;
  QLabel* LabelStopReason = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox2 = nullptr;
  SpeedButton* SpeedButton1 = nullptr;
  SpeedButton* SpeedButton2 = nullptr;
  SpeedButton* SpeedButton3 = nullptr;
  SpeedButton* SpeedButton4 = nullptr;
  QFileDialog* SD1 = nullptr;
  QString saveFolder_;  // where SD1 opens: the folder of the file chosen last, at first ProgramDir
  std::vector<QWidget*> wiredFields_;  // the fields whose focus-out tidies the inputs
  Planner* planner_ = nullptr;         // the menu bar and the planner's windows; a child
  // The place read by ShowAtStart (the first start's when there was none),
  // and the normal place the window has had since; none before ShowAtStart.
  std::optional<MainWindowSettings> placeAtStart_;
  std::optional<WindowRect> normalPlace_;
};

}  // namespace tovrask
