// The one way from the windows to the core's commands on the variant shown.
//
// Data flow: the main window builds its widgets and hands the session its form
// (VariantForm, the one table of widgets by meaning, ui/window/form_fields.h),
// which gathers the inputs as a SavedVariant and shows what a command changed.
// Every command of the windows comes here: Calculate, the load of a folder,
// appending orders and calculating once (goal seek, "Add to schedule"), Save As,
// the tidying of the inputs and the closing. The session runs each one guarded
// (handler_guard.h) with its AppContext and Environment, through the core's
// sequences (storage/session.h), and keeps the running flag and the last
// RunResult. It owns no widget and draws nothing: the windows learn what
// happened from its signals. A Calculate gets the form's schedule (read anew in
// every turn), its terraforming box (read at every row) and its table (filled
// as the run goes); runStarted comes with the run's first turn, when the fields
// have been converted and the table begins, runFinished with its outcome before
// the save, calculationSaved after it, and runEnded in either case once the
// running flag is down. A load tells variantLoading, then shows the folder's
// value (inputsReplaced, variantLoaded) and checks the table it shows against
// the run of the inputs (tableShown), as the start does. While a run goes on,
// a second Calculate, a load and Save As are ignored, and the run's own changes
// to the form are not inputsEdited. The undo of a load (load_history.h) shows
// the inputs from before it again (RestoreInputs); the import of a planets
// table (storage/planet_import.h) writes new variants into a game, and the
// windows that show that game read it again (planetsImported).
//
// The chart library's windows (ui/planner/chart_windows.h) hold the session
// too, but the library does not link it: they call only its virtual commands
// and its inline accessors (the library is linked with --no-undefined). The
// program exports the session's symbols to the library it loads
// (library_symbols.list) for a build whose checks look up the session's type.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/request.h"
#include "engine/run.h"
#include "engine/saved_variant.h"
#include "storage/planet_import.h"
#include "storage/session.h"
#include "storage/variant_folders.h"
#include "text/lines.h"
#include "ui/common/handler_guard.h"

namespace tovrask {

// The main window's form as the session reads and writes it.
class VariantForm {
 public:
  virtual ~VariantForm() = default;

  // The inputs, options, lists and date as the widgets hold them now.
  virtual SavedVariant Gather() const = 0;
  virtual std::string Text(Field field) const = 0;
  virtual bool Checked(Option option) const = 0;
  // A load shows the whole value; every other command only what it changed.
  virtual void Show(const SavedVariant& variant) = 0;
  virtual void ShowChanges(const SavedVariant& before, const SavedVariant& after) = 0;
  virtual void SetText(Field field, const std::string& text) = 0;
  virtual void SetColumnHeader(const std::string& text) = 0;
  // The memos as lists: a run reads the schedule and fills the table live.
  virtual LineList& ScheduleLines() const = 0;
  virtual LineList& TableLines() const = 0;
  virtual LineList& ReportLines() const = 0;  // the report, never shown
  // Calls `changed` whenever an input or the schedule changes.
  virtual void WatchInputs(QObject* receiver, const std::function<void()>& changed) const = 0;
};

class VariantSession : public QObject {
  Q_OBJECT
 public:
  VariantSession(VariantForm& form, Environment environment, ErrorBox showError,
                 QObject* parent = nullptr);
  ~VariantSession() override;

  // The creation sequence on `programDir` (Windows-1251, ending in '/'): the
  // program folder's variant shown, then its table checked (tableShown).
  void Open(const std::string& programDir);
  // The closing sequence, with the windows' sections in the settings file's
  // one write; false when a write failed (the error shown).
  bool Close(const IniEntries& windowKeys);

  void Calculate();
  // The load-variant command on a folder already chosen.
  virtual void LoadFolder(const QString& folder);
  // Appends `order` to the schedule and calculates; nothing during a run.
  virtual void AppendOrderAndCalculate(const std::string& order);
  // Appends the orders in their order, one line each, and calculates once;
  // nothing during a run.
  virtual void AppendOrdersAndCalculate(const std::vector<std::string>& orders);
  // Save As into `file`; the report memo gets the report also when the write fails.
  void SaveAs(const QString& file);
  void TidyInputs();
  // The header rule: the column header of the wide or the narrow table.
  void ShowColumnHeader(bool wide);

  // A copy of the inputs as the form holds them now, as the core plans them.
  virtual PlanInput CurrentPlanInput() const;
  // The planet folder's name of the planet shown, when it is one of the game `gameDir`.
  virtual std::optional<std::string> ShownPlanetOf(const std::string& gameDir) const;
  // The game folder of the variant shown.
  std::string ShownGameFolder() const;
  // How the folders of the variants are read for a comparison or the game.
  CompareOptions FolderOptions() const;

  // The import of a planets table into the game folder `gameDir`: the plan
  // (read and calculated, nothing written) and its write. Both touch only the
  // core and the session's constant context, so a dialog runs them on a
  // worker; ImportWritten, on the window's thread, then tells the windows.
  ImportPlan PlanImport(const std::string& table, const std::string& gameDir,
                        std::optional<std::int32_t> turn) const;
  void WriteImport(const ImportPlan& plan) const;
  void ImportWritten(const ImportPlan& plan);

  // Shows `value` whole with `variantDir` as the current variant folder, as a
  // load leaves the window (inputsRestored, not inputsReplaced): the undo and
  // redo of a load. Nothing is written; nothing during a run.
  void RestoreInputs(const SavedVariant& value, const std::string& variantDir);

  SavedVariant Inputs() const { return form_.Gather(); }
  // The first number field whose text the run refuses, as the core reads the
  // inputs; none when every one reads.
  std::optional<Field> FaultyField() const;
  VariantForm& Form() const { return form_; }
  const AppContext& Context() const { return app_; }
  // The program's settings file, Tovrask.ini in its folder.
  std::string SettingsFile() const { return app_.programDir + kSettingsFileName; }
  const Environment& Env() const { return environment_; }
  const ErrorBox& Errors() const { return showError_; }
  bool Running() const { return running_; }
  // The outcome of the last Calculate that reached one; none before.
  const std::optional<RunResult>& LastRun() const { return lastRun_; }

 signals:
  void runStarted();
  void runFinished(const RunResult& result);
  void calculationSaved();
  void runEnded();
  void variantLoading();
  void inputsReplaced(const SavedVariant& before, const SavedVariant& after);
  void variantLoaded();
  void tableShown(const ShownTableCheck& check);
  void inputsEdited();
  void inputsRestored(const SavedVariant& before, const SavedVariant& after);
  void planetsImported(const std::string& gameDir);

 private:
  void ChangeVariant(const std::function<void(SavedVariant&)>& command);
  void LoadChosenFolder(const QString& folder);
  void CheckTableShown();
  RunHooks LiveHooks(bool& started);

  VariantForm& form_;
  Environment environment_;
  ErrorBox showError_;
  AppContext app_;
  bool running_ = false;
  std::optional<RunResult> lastRun_;
};

}  // namespace tovrask
