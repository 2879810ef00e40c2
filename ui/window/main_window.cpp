#include "ui/window/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "engine/run.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/translations.h"
#include "ui/planner/planner_windows.h"
#include "ui/planner/status_notes.h"
#include "ui/platform/app_environment.h"
#include "ui/platform/pictures.h"
#include "ui/platform/screen_place.h"
#include "ui/platform/table_font.h"
#include "ui/session/load_history.h"
#include "ui/window/about_box.h"
#include "ui/window/import_dialog.h"
#include "ui/window/kept_scroll_bar.h"
#include "ui/window/navy_splitter.h"
#include "ui/window/titled_group_box.h"
#include "ui/window/variant_dialog.h"

namespace tovrask {

namespace {

const QColor kSilver(192, 192, 192);
constexpr int kCaptionGap = 4;       // pixels at least between a caption and its field
constexpr int kCaptionLeftmost = 2;  // a caption moved left stops here

// One row of the input grid: caption label, field and hint.
struct GridField {
  Field field;  // the names of the widget and its caption are in the one table (form_fields.h)
  const char* caption;
  QPoint labelAt;
  QRect geometry;
  const char* hint;
};

const GridField kGrid[] = {
    {Field::Game,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Game : "),
     {39, 10},
     {90, 5, 140, 24},
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Game")},
    {Field::Turn,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Turn="),
     {246, 10},
     {286, 4, 99, 26},
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Turn number")},
    {Field::Variant,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Variant N ="),
     {394, 10},
     {473, 4, 56, 26},
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Calculation variant N")},
    {Field::Planet,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Planet N ="),
     {10, 44},
     {90, 38, 100, 26},
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Planet number")},
    {Field::PlanetName,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Name :"),
     {232, 43},
     {286, 39, 243, 24},
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Planet name")},
    {Field::Size,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Size = "),
     {46, 72},
     {90, 68, 99, 24},
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Planet size (at the start of the calculation)")},
    {Field::Res,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Res = "),
     {238, 72},
     {286, 68, 99, 24},
     QT_TRANSLATE_NOOP("tovrask::MainWindow",
                       "Planet resources (at the start of the calculation)")},
    {Field::Pop,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Pop = "),
     {49, 100},
     {90, 96, 100, 24},
     QT_TRANSLATE_NOOP("tovrask::MainWindow",
                       "Planet population (at the start of the calculation)")},
    {Field::Col,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "COL = "),
     {237, 100},
     {286, 96, 99, 24},
     QT_TRANSLATE_NOOP("tovrask::MainWindow",
                       "Colonists on the planet (at the start of the calculation)")},
    {Field::Ind,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "IND = "),
     {49, 128},
     {90, 124, 100, 24},
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "Planet industry (at the start of the calculation)")},
    {Field::Cap,
     QT_TRANSLATE_NOOP("tovrask::MainWindow", "CAP = "),
     {237, 128},
     {286, 124, 99, 24},
     QT_TRANSLATE_NOOP("tovrask::MainWindow",
                       "Accumulated industry of the planet (at the start of the calculation)")},
};

void PaintSilver(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, kSilver);
  widget->setPalette(palette);
}

QFrame* Panel(QWidget* parent, Part part, int shape) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(WidgetName(part));
  panel->setFrameStyle(shape);
  return panel;
}

// A focus change inside the window; not the window losing or regaining activation.
bool LeavesFieldInWindow(const QEvent* event) {
  if (event->type() != QEvent::FocusOut) return false;
  const auto reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

int ButtonIndex(Part part) {
  return static_cast<int>(part) - static_cast<int>(Part::CalculateButton);
}

}  // namespace

MainWindow::MainWindow(const std::string& programDir, WindowHooks hooks) {
  setObjectName(WidgetName(Part::Window));
  setWindowTitle(tr("Calculate for planets (Morvane)"));
  setWindowIcon(ProgramIcon());
  resize(623, 475);
  askVariantFolder = hooks.askVariantFolder
                         ? hooks.askVariantFolder
                         : AskPath([this] { return AskVariantFolderInDialog(); });
  askSaveFileName = hooks.askSaveFileName ? hooks.askSaveFileName
                                          : AskPath([this] { return AskSaveFileNameInDialog(); });
  askCreateFile = hooks.askCreateFile ? hooks.askCreateFile : AskYesNo([this](const QString& file) {
    return AskCreateFileInDialog(file);
  });
  BuildWindow();
  fields_ = std::make_unique<FormFields>(controls_);
  OpenSession(programDir, hooks);
}

MainWindow::~MainWindow() = default;

void MainWindow::SetDialogs(VariantDialog* variantDialog, AboutDialog* aboutBox) {
  variantDialog_ = variantDialog;
  aboutBox_ = aboutBox;
}

// ---- The control tree -------------------------------------------------------

void MainWindow::BuildWindow() {
  auto* body = Panel(this, Part::Body, QFrame::Panel | QFrame::Sunken);
  body->setLineWidth(2);
  auto* splitter = new NavySplitter(body, WidgetName(Part::BodySplitter));
  splitter->addWidget(BuildInputGroup());
  splitter->addWidget(BuildCalculateGroup());
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({279, 400});
  auto* bodyLayout = new QVBoxLayout(body);
  bodyLayout->setContentsMargins(2, 2, 2, 2);
  bodyLayout->addWidget(splitter);

  // The growth chart docks beside the body; with nothing docked the body
  // fills the whole of its host.
  dockHost_ = new QMainWindow;
  dockHost_->setParent(this, Qt::Widget);  // a part of this window, not a window of its own
  dockHost_->setObjectName("DockHost");
  dockHost_->setCentralWidget(body);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(dockHost_, 1);
  layout->addWidget(BuildStatusBar());
  SetTabOrder();
  AlignHeaderWithTable();
}

QWidget* MainWindow::BuildStatusBar() {
  auto* bar = Panel(this, Part::StatusBar, QFrame::Panel | QFrame::Sunken);
  bar->setFixedHeight(26);
  SpeedButton* about = AddSpeedButton(bar, Part::AboutButton, "about", {16, 2, 23, 22});
  stopReason_ = new QLabel(bar);
  stopReason_->setObjectName(WidgetName(Part::StopReason));
  stopReason_->setTextFormat(Qt::PlainText);
  auto* date = new QLabel(bar);
  date->setObjectName(WidgetName(Part::DateLabel));
  date->setTextFormat(Qt::PlainText);
  date->setToolTip(tr("Date of calculation"));
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(16, 1, 4, 1);
  layout->addWidget(about);
  layout->addSpacing(12);
  layout->addWidget(stopReason_);
  layout->addStretch(1);
  layout->addWidget(date);
  controls_.dateLabel = date;
  return bar;
}

QWidget* MainWindow::BuildInputGroup() {
  auto* group = new TitledGroupBox(tr("Initial data : "));
  group->setObjectName(WidgetName(Part::InputGroup));
  auto* splitter = new NavySplitter(group, WidgetName(Part::InputSplitter));
  splitter->addWidget(BuildInputGrid());
  auto* scheduleGroup = new TitledGroupBox(tr("Graphic (COL, CAP) for each turn : "));
  scheduleGroup->setObjectName(WidgetName(Part::ScheduleGroup));
  QPlainTextEdit* schedule = AddMemo(scheduleGroup, Memo::Schedule);
  schedule->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  schedule->setToolTip(tr("ON turn COL(CAP) = [+/-] Value"));
  auto* scheduleLayout = new QVBoxLayout(scheduleGroup);
  scheduleLayout->setContentsMargins(4, 4, 4, 4);
  scheduleLayout->addWidget(schedule);
  splitter->addWidget(scheduleGroup);
  splitter->setStretchFactor(0, 0);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({159, 100});
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(splitter);
  return group;
}

QWidget* MainWindow::BuildInputGrid() {
  auto* grid = Panel(nullptr, Part::InputGrid, QFrame::Panel | QFrame::Sunken);
  grid->setLineWidth(2);
  grid->setMinimumSize(540, 159);
  auto* validator = new Cp1251Validator(this);
  for (const GridField& row : kGrid) {
    auto* label = new QLabel(tr(row.caption), grid);
    label->setObjectName(CaptionName(row.field));
    label->move(row.labelAt);
    // A caption longer than its room (a translated one) ends a few pixels
    // before its field rather than touching it.
    label->adjustSize();
    const int room = row.geometry.left() - kCaptionGap - row.labelAt.x();
    if (label->width() > room)
      label->move(std::max(kCaptionLeftmost, row.geometry.left() - kCaptionGap - label->width()),
                  row.labelAt.y());
    const QString hint = tr(row.hint);
    if (IsSpinField(row.field)) {
      AddSpin(grid, row.field, row.geometry, hint);
    } else {
      AddEdit(grid, row.field, row.geometry, hint);
      controls_.edits[static_cast<int>(row.field)]->setValidator(validator);
    }
  }
  // The report buffer: never shown.
  QPlainTextEdit* report = AddMemo(grid, Memo::Report);
  report->setGeometry(404, 77, 50, 41);
  report->hide();
  return grid;
}

// A memo of the form: silver, Tab leaves it.
QPlainTextEdit* MainWindow::AddMemo(QWidget* parent, Memo memo) {
  auto* edit = new Cp1251PlainTextEdit(parent);
  edit->setObjectName(WidgetName(memo));
  edit->setTabChangesFocus(true);
  PaintSilver(edit);
  // The horizontal bar keeps its picture while a run's rows lay the bars out
  // again (kept_scroll_bar.h).
  edit->setHorizontalScrollBar(new KeptScrollBar(Qt::Horizontal, edit));
  // A scroll bar fills its own background, so that its repaint after each
  // row of a run does not repaint the window, the group box and the memo's
  // frame beneath it as well.
  for (QScrollBar* bar : {edit->horizontalScrollBar(), edit->verticalScrollBar()})
    bar->setAutoFillBackground(true);
  controls_.memos[static_cast<int>(memo)] = edit;
  return edit;
}

// Every field but the planet's name tidies the inputs when the focus leaves it.
void MainWindow::AddEdit(QWidget* grid, Field field, QRect geometry, const QString& hint) {
  auto* edit = new QLineEdit(grid);
  edit->setObjectName(WidgetName(field));
  edit->setGeometry(geometry);
  edit->setToolTip(hint);
  PaintSilver(edit);
  controls_.edits[static_cast<int>(field)] = edit;
  if (field != Field::PlanetName) wiredFields_.push_back(edit);
}

void MainWindow::AddSpin(QWidget* grid, Field field, QRect geometry, const QString& hint) {
  auto* spin = new SpinEdit(grid);
  spin->setObjectName(WidgetName(field));
  spin->setGeometry(geometry);
  spin->setToolTip(hint);
  PaintSilver(spin);
  controls_.spins[static_cast<int>(field)] = spin;
  wiredFields_.push_back(spin);
}

QWidget* MainWindow::BuildCalculateGroup() {
  auto* group = new TitledGroupBox(tr("Calculate : "));
  group->setObjectName(WidgetName(Part::CalculateGroup));
  auto* header = new QLabel(group);
  header->setObjectName(WidgetName(Part::ColumnHeader));
  header->setTextFormat(Qt::PlainText);
  header->setFont(TableFont(true));
  header->setFixedHeight(20);
  controls_.columnHeader = header;
  QPlainTextEdit* table = AddMemo(group, Memo::Table);
  table->setFont(TableFont(false));
  table->setLineWrapMode(QPlainTextEdit::NoWrap);
  table->setWordWrapMode(QTextOption::NoWrap);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(0);
  layout->addWidget(BuildToolbar());
  layout->addWidget(header);
  layout->addWidget(table, 1);
  return group;
}

QWidget* MainWindow::BuildToolbar() {
  auto* toolbar = Panel(nullptr, Part::Toolbar, QFrame::Panel | QFrame::Sunken);
  toolbar->setLineWidth(2);
  toolbar->setFixedHeight(34);
  toolbar->setMinimumWidth(620);
  AddSpeedButton(toolbar, Part::CalculateButton, "calculate", {20, 3, 28, 28});
  AddSpeedButton(toolbar, Part::LoadButton, "load", {69, 3, 28, 28});
  AddSpeedButton(toolbar, Part::SaveAsButton, "save", {118, 3, 28, 28});
  AddCheckBox(toolbar, Option::Terraforming, tr("Terraforming"), {236, 5, 120, 24},
              tr("With terraforming (for Sargona)"));
  AddCheckBox(toolbar, Option::AutoSave, tr("Autosave Result in SubDirectory"), {374, 5, 238, 24},
              tr("Save the calculation results to disk automatically"));
  return toolbar;
}

QCheckBox* MainWindow::AddCheckBox(QWidget* parent, Option option, const QString& caption,
                                   QRect geometry, const QString& hint) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(WidgetName(option));
  box->setGeometry(geometry);
  box->setToolTip(hint);
  controls_.boxes[static_cast<int>(option)] = box;
  return box;
}

// The button's look and picture; its hint and handler come with its command's
// action (GiveSpeedButtonsTheirActions).
SpeedButton* MainWindow::AddSpeedButton(QWidget* parent, Part part, const char* picture,
                                        QRect geometry) {
  const QSize iconSize(geometry.height() - 6, geometry.height() - 6);
  auto* button = new SpeedButton(parent, ButtonIcon(picture, iconSize));
  button->setObjectName(WidgetName(part));
  button->setGeometry(geometry);
  button->setFixedSize(geometry.size());
  button->setIconSize(iconSize);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus
  buttons_[ButtonIndex(part)] = button;
  return button;
}

QWidget* MainWindow::Input(Field field) const {
  const int at = static_cast<int>(field);
  if (controls_.spins[at]) return controls_.spins[at];
  return controls_.edits[at];
}

QPlainTextEdit* MainWindow::MemoOf(Memo memo) const {
  return controls_.memos[static_cast<int>(memo)];
}

SpeedButton* MainWindow::Button(Part part) const {
  return buttons_[ButtonIndex(part)];
}

// The fields in the order of the grid's rows, then the schedule, the table
// and the two boxes; the speed buttons are not in it.
void MainWindow::SetTabOrder() {
  QWidget* order[] = {Input(Field::Game),
                      Input(Field::Turn),
                      Input(Field::Variant),
                      Input(Field::Planet),
                      Input(Field::PlanetName),
                      Input(Field::Size),
                      Input(Field::Res),
                      Input(Field::Pop),
                      Input(Field::Col),
                      Input(Field::Ind),
                      Input(Field::Cap),
                      MemoOf(Memo::Schedule),
                      MemoOf(Memo::Table),
                      controls_.boxes[static_cast<int>(Option::Terraforming)],
                      controls_.boxes[static_cast<int>(Option::AutoSave)]};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  MemoOf(Memo::Report)->setFocusPolicy(Qt::NoFocus);
}

// The header's characters stand exactly above the table's: the label is
// indented by the memo's frame and document margin.
void MainWindow::AlignHeaderWithTable() {
  const QPlainTextEdit* table = MemoOf(Memo::Table);
  const int indent = table->frameWidth() + static_cast<int>(table->document()->documentMargin());
  controls_.columnHeader->setContentsMargins(indent, 0, 0, 0);
  controls_.columnHeader->setIndent(0);
}

void MainWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  AlignHeaderWithTable();
  plannerWindows_->WindowShown();
}

// ---- Handlers ---------------------------------------------------------------

// The session opens on the program folder once everything that listens to it
// is in place: the stop reason, the notes and the planner's windows.
void MainWindow::OpenSession(const std::string& programDir, WindowHooks& hooks) {
  for (QWidget* field : wiredFields_) field->installEventFilter(this);
  connect(controls_.boxes[static_cast<int>(Option::Terraforming)], &QCheckBox::toggled, this,
          [this](bool wide) { session_->ShowColumnHeader(wide); });
  session_ = new VariantSession(
      *fields_, hooks.environment ? std::move(*hooks.environment) : SystemEnvironment(),
      hooks.showError ? std::move(hooks.showError) : ErrorBox(ShowCriticalBox), this);
  loads_ = new LoadHistory(*session_);
  ListenToSession();
  BuildMenu();
  notes_ = new StatusNotes(stopReason_, *session_, this);
  plannerWindows_ = new PlannerWindows(this, *dockHost_, *menu_, *session_, *notes_);
  GiveSpeedButtonsTheirActions();
  ListenToLoads();
  saveFolder_ = FromCp1251(programDir);  // the save dialog opens at first in the program's folder
  session_->Open(programDir);
}

// The status bar's stop reason follows the runs and the tables shown; a
// close asked for during a run closes the window once the run has ended.
void MainWindow::ListenToSession() {
  connect(session_, &VariantSession::runStarted, stopReason_, &QLabel::clear);
  connect(session_, &VariantSession::variantLoading, stopReason_, &QLabel::clear);
  connect(session_, &VariantSession::runFinished, this, [this](const RunResult& result) {
    stopReason_->setText(ShownStopReason(StopReasonOf(result)));
  });
  connect(session_, &VariantSession::tableShown, this, [this](const ShownTableCheck& check) {
    stopReason_->setText(check.matches ? ShownStopReason(StopReasonOf(*check.run)) : QString());
  });
  connect(session_, &VariantSession::runEnded, this, &MainWindow::FinishDeferredClose);
}

// The menu bar holds the window's commands and the planner's.
void MainWindow::BuildMenu() {
  CommandHandlers handlers;
  auto set = [&handlers](Command command, CommandHandler handler) {
    handlers[static_cast<int>(command)] = std::move(handler);
  };
  set(Command::LoadVariant, [this] { LoadVariant(); });
  set(Command::ImportPlanets, [this] { ImportPlanets(); });
  set(Command::UndoLoad, [this] { loads_->Undo(); });
  set(Command::RedoLoad, [this] { loads_->Redo(); });
  set(Command::SaveAs, [this] { SaveAs(); });
  set(Command::Quit, [this] { close(); });
  set(Command::Calculate, [this] { Calculate(); });
  set(Command::About, [this] { ShowAbout(); });
  set(Command::ExportCsv, [this] { plannerWindows_->ExportCsv(); });
  set(Command::CopyTable, [this] { plannerWindows_->CopyTable(); });
  set(Command::GoalSeek, [this] { plannerWindows_->GoalSeek(); });
  set(Command::GrowthChart, [this] { plannerWindows_->ToggleGrowthChart(); });
  set(Command::CompareVariants, [this] { plannerWindows_->CompareVariants(); });
  set(Command::GameOverview, [this] { plannerWindows_->GameOverview(); });
  menu_ = new MainMenu(this, handlers);
  if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->setMenuBar(menu_);
}

// Each speed button triggers its command's action, the one its menu entry and
// shortcut trigger, and shows the action's hint.
void MainWindow::GiveSpeedButtonsTheirActions() {
  const struct {
    Part button;
    Command command;
    QString hint;  // none: the entry's name
  } buttons[] = {
      {Part::CalculateButton, Command::Calculate, tr("Calculate")},
      {Part::LoadButton, Command::LoadVariant, tr("Load a saved calculation variant from disk")},
      {Part::SaveAsButton, Command::SaveAs, tr("Save the calculation results to a text file")},
      {Part::AboutButton, Command::About, {}},
  };
  for (const auto& [button, command, hint] : buttons) {
    menu_->SetHint(command, hint);
    Button(button)->TakeAction(menu_->Action(command));
  }
}

// Undo load and Redo load are enabled while there is a load to step to; a
// step says in the status bar which variant it went to.
void MainWindow::ListenToLoads() {
  connect(&loads_->Stack(), &QUndoStack::canUndoChanged, menu_->Action(Command::UndoLoad),
          &QAction::setEnabled);
  connect(&loads_->Stack(), &QUndoStack::canRedoChanged, menu_->Action(Command::RedoLoad),
          &QAction::setEnabled);
  connect(loads_, &LoadHistory::stepped, stopReason_, &QLabel::setText);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (LeavesFieldInWindow(event)) TidyInputs();
  return QWidget::eventFilter(watched, event);
}

bool MainWindow::SaveAtClose() {
  IniEntries windowKeys = plannerWindows_->WindowsStateEntries();
  const IniEntries place = PlaceEntries();
  windowKeys.insert(windowKeys.end(), place.begin(), place.end());
  return session_->Close(windowKeys);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (session_->Running()) {
    closeRequested_ = true;  // closes as soon as the run has ended
    event->ignore();
    return;
  }
  if (SaveAtClose())
    event->accept();
  else
    event->ignore();
}

void MainWindow::TidyInputs() {
  session_->TidyInputs();
}

// A field that the run refused is named: after the error box the focus is in
// it, its text selected.
void MainWindow::Calculate() {
  session_->Calculate();
  const std::optional<Field> faulty = session_->FaultyField();
  if (!faulty || session_->Running()) return;
  QLineEdit* edit = controls_.edits[static_cast<std::size_t>(*faulty)];
  edit->setFocus(Qt::OtherFocusReason);
  edit->selectAll();
}

void MainWindow::FinishDeferredClose() {
  if (!closeRequested_) return;
  closeRequested_ = false;
  close();
}

void MainWindow::LoadVariant() {
  if (session_->Running()) return;
  std::optional<QString> folder;
  RunGuarded(session_->Errors(), [&] { folder = askVariantFolder(); });
  if (folder) session_->LoadFolder(*folder);
}

void MainWindow::SaveAs() {
  if (session_->Running()) return;
  std::optional<QString> file;
  RunGuarded(session_->Errors(), [&] { file = askSaveFileName(); });
  if (file) session_->SaveAs(*file);
}

ImportDialog* MainWindow::ImportWindow() const {
  return static_cast<ImportDialog*>(importDialog_.data());
}

void MainWindow::ImportPlanets() {
  if (session_->Running() || importDialog_) return;
  auto* dialog = new ImportDialog(this, *session_);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  importDialog_ = dialog;
  dialog->open();
}

void MainWindow::ShowAbout() {
  RunGuarded(session_->Errors(), [&] { About()->ShowAbout(); });
}

// ---- The window's place -------------------------------------------------------

void MainWindow::ShowAtStart() {
  std::optional<MainWindowSettings> saved;
  RunGuarded({}, [&] { saved = ReadMainWindowSettings(session_->SettingsFile()); });
  const MainWindowSettings place = saved.value_or(MainWindowSettings{});
  placeAtStart_ = place;
  if (place.normal) {
    if (const std::optional<WindowRect> inside = PlaceOnScreen(*this, *place.normal)) {
      move(inside->left, inside->top);
      resize(inside->width, inside->height);
    }
  }
  if (place.maximized)
    showMaximized();
  else
    show();
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  NoteNormalPlace();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  NoteNormalPlace();
}

// Only a shown window that is neither maximized nor minimized has a normal place.
void MainWindow::NoteNormalPlace() {
  if (!placeAtStart_ || !isVisible() || windowState() != Qt::WindowNoState) return;
  normalPlace_ = WindowRect{x(), y(), width(), height()};
}

// Written only when the player changed what the start read, in the closing's
// one write of the settings file.
IniEntries MainWindow::PlaceEntries() const {
  if (!placeAtStart_) return {};
  MainWindowSettings now{isMaximized(), normalPlace_ ? normalPlace_ : placeAtStart_->normal};
  if (now == *placeAtStart_) return {};
  return MainWindowEntries(now);
}

// The dialogs are built when first shown and kept for the rest of the run.
VariantDialog* MainWindow::VariantFolderDialog() {
  if (!variantDialog_)
    variantDialog_ = new VariantDialog(this, ProgramFolderShown(session_->Context().programDir));
  return variantDialog_;
}

AboutDialog* MainWindow::About() {
  if (!aboutBox_) aboutBox_ = new AboutDialog(this);
  return aboutBox_;
}

QFileDialog* MainWindow::SaveDialog() {
  if (saveDialog_) return saveDialog_;
  saveDialog_ = new QFileDialog(this);
  saveDialog_->setObjectName(WidgetName(Part::SaveDialog));
  saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
  saveDialog_->setFileMode(QFileDialog::AnyFile);
  saveDialog_->setNameFilters({tr("ascii-files (*.txt)"), tr("All files (*.*)")});
  saveDialog_->setDefaultSuffix("TXT");
  saveDialog_->setOption(QFileDialog::DontConfirmOverwrite, false);
  saveDialog_->setDirectory(saveFolder_);
  return saveDialog_;
}

std::optional<QString> MainWindow::AskVariantFolderInDialog() {
  if (!VariantFolderDialog()->SelectVariant()) return std::nullopt;
  return variantDialog_->SelectedDir;
}

// The dialog opens in the folder of the file chosen last (at first the
// program's), also after a cancelled use in which the user moved to another
// folder. It asks before it replaces a file and before it creates one;
// answering no to the latter goes back to the dialog.
std::optional<QString> MainWindow::AskSaveFileNameInDialog() {
  QFileDialog* dialog = SaveDialog();
  dialog->setDirectory(saveFolder_);
  while (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
    const QString file = dialog->selectedFiles().first();
    if (!QFileInfo::exists(file) && !askCreateFile(file)) continue;
    saveFolder_ = QFileInfo(file).absolutePath();
    return file;
  }
  return std::nullopt;
}

bool MainWindow::AskCreateFileInDialog(const QString& file) {
  const QString question =
      QFileInfo(file).fileName() + tr("\nThis file does not exist.\nCreate the file?");
  return QMessageBox::question(saveDialog_, saveDialog_->windowTitle(), question,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace tovrask
