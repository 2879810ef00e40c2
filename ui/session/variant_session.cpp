#include "ui/session/variant_session.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QThread>
#include <algorithm>
#include <utility>

#include "storage/variant.h"
#include "storage/variant_files.h"
#include "text/errors.h"
#include "ui/common/cp1251_input.h"
#include "ui/platform/app_environment.h"

namespace tovrask {

VariantSession::VariantSession(VariantForm& form, Environment environment, ErrorBox showError,
                               QObject* parent)
    : QObject(parent),
      form_(form),
      environment_(std::move(environment)),
      showError_(std::move(showError)) {
  // A change made by a running Calculate (the tidied name, the marked lines,
  // the tidied header fields) is part of that calculation, not a new input.
  form_.WatchInputs(this, [this] {
    if (!running_) emit inputsEdited();
  });
}

VariantSession::~VariantSession() = default;

void VariantSession::Open(const std::string& programDir) {
  app_.programDir = programDir;
  RunGuarded(showError_, [&] {
    const VariantLoad load = CreateSequence(app_, programDir);
    form_.Show(load.variant);
    form_.SetColumnHeader(
        ColumnHeaderTitle(form_.Checked(Option::Terraforming)));  // the header rule
    if (load.error) throw *load.error;                            // shown once the window is filled
  });
  RunGuarded(showError_, [&] { CheckTableShown(); });
}

bool VariantSession::Close(const IniEntries& windowKeys) {
  return RunGuarded(showError_, [&] {
    ChangeVariant(
        [&](SavedVariant& variant) { CloseSequence(variant, app_, environment_, windowKeys); });
  });
}

// The run reads the schedule anew in every turn and the terraforming box at
// every row, and fills the table as it goes; the save then takes the value of
// the widgets as the run left them.
void VariantSession::Calculate() {
  if (running_) return;
  running_ = true;
  bool started = false;
  const RunHooks hooks = LiveHooks(started);
  RunGuarded(showError_, [&] {
    const CalcRequest request = RequestFor(form_.Gather(), app_, environment_);
    RunResult result = RunCalculation(request, form_.ScheduleLines(), hooks);
    form_.ReportLines().Assign(result.report);
    lastRun_ = std::move(result);
    emit runFinished(*lastRun_);
    ChangeVariant([&](SavedVariant& variant) {
      SaveCalculation(variant, app_, environment_, lastRun_->report);
    });
    emit calculationSaved();
  });
  running_ = false;
  emit runEnded();
}

RunHooks VariantSession::LiveHooks(bool& started) {
  RunHooks hooks;
  hooks.processEvents = [this, &started] {
    if (!started) emit runStarted();  // the fields converted: a new table begins
    started = true;
    QCoreApplication::processEvents();
  };
  hooks.wideLayout = [this] { return form_.Checked(Option::Terraforming); };
  hooks.setPlanetName = [this](const std::string& name) { form_.SetText(Field::PlanetName, name); };
  hooks.setColumnHeader = [this](const std::string& header) { form_.SetColumnHeader(header); };
  hooks.liveTable = &form_.TableLines();
  return hooks;
}

void VariantSession::AppendOrderAndCalculate(const std::string& order) {
  AppendOrdersAndCalculate({order});
}

void VariantSession::AppendOrdersAndCalculate(const std::vector<std::string>& orders) {
  if (running_) return;
  for (const std::string& order : orders) form_.ScheduleLines().Append(order);
  Calculate();
}

void VariantSession::LoadFolder(const QString& folder) {
  if (running_) return;
  RunGuarded(showError_, [&] { LoadChosenFolder(folder); });
}

// A refused folder leaves everything as it was; a folder that loads is shown
// whole, then the error of a file that could not be read stops the command.
void VariantSession::LoadChosenFolder(const QString& folder) {
  const std::optional<std::string> path = CoreFolderPath(folder);
  if (!path) throw TovraskError(CannotOpenFileMessage(ToCp1251Lossy(folder)));
  CheckVariantFolder(*path);
  emit variantLoading();
  const SavedVariant before = form_.Gather();
  const VariantLoad load = LoadVariantCommand(app_, environment_, *path);
  form_.Show(load.variant);
  emit inputsReplaced(before, load.variant);
  emit variantLoaded();
  if (load.error) throw *load.error;
  CheckTableShown();
}

// A table shown without having been calculated in this session (at start,
// after a load) is checked against the run of the inputs: when they print it,
// the window stands as after a Calculate of them.
void VariantSession::CheckTableShown() {
  emit tableShown(
      CheckShownTable(form_.Gather(), app_.maxSizePlanet, environment_.decimalSeparator));
}

void VariantSession::SaveAs(const QString& file) {
  if (running_) return;
  RunGuarded(showError_, [&] {
    const std::optional<std::string> path = ToCp1251(file);
    if (!path) throw TovraskError(CannotCreateFileMessage(ToCp1251Lossy(file)));
    Lines report;
    const auto show = qScopeGuard([&] { form_.ReportLines().Assign(report); });
    SaveAsCommand(form_.Gather(), *path, report);
  });
}

void VariantSession::TidyInputs() {
  RunGuarded(showError_, [&] { ChangeVariant(tovrask::TidyInputs); });
}

void VariantSession::ShowColumnHeader(bool wide) {
  RunGuarded(showError_, [&] { form_.SetColumnHeader(ColumnHeaderTitle(wide)); });
}

// The command changes the value of the widgets; the widgets then show what it
// changed, also when it stopped on an error.
void VariantSession::ChangeVariant(const std::function<void(SavedVariant&)>& command) {
  const SavedVariant before = form_.Gather();
  SavedVariant variant = before;
  const auto show = qScopeGuard([&] { form_.ShowChanges(before, variant); });
  command(variant);
}

PlanInput VariantSession::CurrentPlanInput() const {
  return PlanInputOf(form_.Gather(), app_.maxSizePlanet, environment_.decimalSeparator);
}

std::optional<std::string> VariantSession::ShownPlanetOf(const std::string& gameDir) const {
  const SavedVariant shown = form_.Gather();
  if (GameFolderOf(shown, app_.programDir) != gameDir) return std::nullopt;
  return PlanetFolderName(shown);
}

std::string VariantSession::ShownGameFolder() const {
  return GameFolderOf(form_.Gather(), app_.programDir);
}

ImportPlan VariantSession::PlanImport(const std::string& table, const std::string& gameDir,
                                      std::optional<std::int32_t> turn) const {
  ImportOptions options;
  options.turn = turn;
  options.env = environment_;
  // One core stays with the window, which goes on drawing meanwhile.
  options.workers = static_cast<unsigned>(std::max(1, QThread::idealThreadCount() - 1));
  return PrepareImport(table, gameDir, options);
}

void VariantSession::WriteImport(const ImportPlan& plan) const {
  tovrask::WriteImport(plan, environment_);
}

void VariantSession::ImportWritten(const ImportPlan& plan) {
  emit planetsImported(plan.gameDir);
}

void VariantSession::RestoreInputs(const SavedVariant& value, const std::string& variantDir) {
  if (running_) return;
  RunGuarded(showError_, [&] {
    emit variantLoading();
    const SavedVariant before = form_.Gather();
    app_.variantDir = variantDir;
    form_.Show(value);
    emit inputsRestored(before, value);
    emit variantLoaded();
    CheckTableShown();
  });
}

CompareOptions VariantSession::FolderOptions() const {
  CompareOptions options;
  options.decimalSeparator = environment_.decimalSeparator;
  options.maxSizePlanet = app_.maxSizePlanet;
  return options;
}

std::optional<Field> VariantSession::FaultyField() const {
  return FaultyNumberField(Inputs(), environment_.decimalSeparator);
}

}  // namespace tovrask
