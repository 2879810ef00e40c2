#include "ui/window/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

#include "engine/run.h"
#include "ui/common/cp1251_input.h"
#include "ui/common/translations.h"
#include "ui/planner/planner.h"
#include "ui/platform/app_environment.h"
#include "ui/platform/pictures.h"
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

// One row of the input grid: caption label, field and hint.
struct GridField {
  Field field;  // the widget's name comes from the window's one table (form_fields.h)
  const char* labelName;
  const char* caption;
  QPoint labelAt;
  QRect geometry;
  const char* hint;
};

const GridField kGrid[] = {
    {Field::Game,
     "Label11",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Game : "),
     {39, 10},
     {90, 5, 140, 24},
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Game")},
    {Field::Turn,
     "Label3",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Turn="),
     {246, 10},
     {286, 4, 99, 26},
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Turn number")},
    {Field::Variant,
     "Label7",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Variant N ="),
     {394, 10},
     {473, 4, 56, 26},
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Calculation variant N")},
    {Field::Planet,
     "Label1",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Planet N ="),
     {10, 44},
     {90, 38, 100, 26},
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Planet number")},
    {Field::PlanetName,
     "Label12",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Name :"),
     {232, 43},
     {286, 39, 243, 24},
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Planet name")},
    {Field::Size,
     "Label2",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Size = "),
     {46, 72},
     {90, 68, 99, 24},
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Planet size (at the start of the calculation)")},
    {Field::Res,
     "Label4",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Res = "),
     {238, 72},
     {286, 68, 99, 24},
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Planet resources (at the start of the calculation)")},
    {Field::Pop,
     "Label5",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Pop = "),
     {49, 100},
     {90, 96, 100, 24},
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Planet population (at the start of the calculation)")},
    {Field::Col,
     "Label6",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "COL = "),
     {237, 100},
     {286, 96, 99, 24},
     QT_TRANSLATE_NOOP("tovrask::TForm1",
                       "Colonists on the planet (at the start of the calculation)")},
    {Field::Ind,
     "Label8",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "IND = "),
     {49, 128},
     {90, 124, 100, 24},
     QT_TRANSLATE_NOOP("tovrask::TForm1", "Planet industry (at the start of the calculation)")},
    {Field::Cap,
     "Label9",
     QT_TRANSLATE_NOOP("tovrask::TForm1", "CAP = "),
     {237, 128},
     {286, 124, 99, 24},
     QT_TRANSLATE_NOOP("tovrask::TForm1",
                       "Accumulated industry of the planet (at the start of the calculation)")},
};

void PaintSilver(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, kSilver);
  widget->setPalette(palette);
}

QFrame* Panel(QWidget* parent, const char* name, int shape) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setFrameStyle(shape);
  return panel;
}

Cp1251PlainTextEdit* NewMemo(QWidget* parent, const char* name) {
  auto* memo = new Cp1251PlainTextEdit(parent);
  memo->setObjectName(name);
  memo->setTabChangesFocus(true);
  PaintSilver(memo);
  // The horizontal bar keeps its picture while a run's rows lay the bars out
  // again (kept_scroll_bar.h).
  memo->setHorizontalScrollBar(new KeptScrollBar(Qt::Horizontal, memo));
  // A scroll bar fills its own background, so that its repaint after each
  // row of a run does not repaint the window, the group box and the memo's
  // frame beneath it as well.
  for (QScrollBar* bar : {memo->horizontalScrollBar(), memo->verticalScrollBar()})
    bar->setAutoFillBackground(true);
  return memo;
}

// A focus change inside the window; not the window losing or regaining activation.
bool LeavesFieldInWindow(const QEvent* event) {
  if (event->type() != QEvent::FocusOut) return false;
  const auto reason = static_cast<const QFocusEvent*>(event)->reason();
  return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

}  // namespace

TForm1::TForm1(const std::string& programDir, FormHooks hooks) {
  setObjectName("Form1");
  setWindowTitle(tr("Calculate for planets (Morvane)"));
  setWindowIcon(ProgramIcon());
  resize(623, 475);
  askVariantFolder = hooks.askVariantFolder
                         ? hooks.askVariantFolder
                         : AskPath([this] { return AskVariantFolderInDialog(); });
  askSaveFileName = hooks.askSaveFileName ? hooks.askSaveFileName
                                          : AskPath([this] { return AskSaveFileNameInSD1(); });
  askCreateFile = hooks.askCreateFile
                      ? hooks.askCreateFile
                      : AskYesNo([this](const QString& file) { return AskCreateFileInSD1(file); });
  BuildWindow();
  fields_ = std::make_unique<FormFields>(controls_);
  WireHandlers(hooks);
  FormCreate(programDir);
}

TForm1::~TForm1() = default;

void TForm1::SetDialogs(TDlgSelVar* dlgSelVar, TAboutBox* aboutBox) {
  DlgSelVar = dlgSelVar;
  AboutBox = aboutBox;
}

// ---- The control tree -------------------------------------------------------

void TForm1::BuildWindow() {
  auto* panel2 = Panel(this, "Panel2", QFrame::Panel | QFrame::Sunken);
  panel2->setLineWidth(2);
  auto* splitter1 = new NavySplitter(panel2, "Splitter1");
  splitter1->addWidget(BuildInputGroup());
  splitter1->addWidget(BuildCalculateGroup());
  splitter1->setStretchFactor(0, 0);
  splitter1->setStretchFactor(1, 1);
  splitter1->setSizes({279, 400});
  auto* panel2Layout = new QVBoxLayout(panel2);
  panel2Layout->setContentsMargins(2, 2, 2, 2);
  panel2Layout->addWidget(splitter1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(panel2, 1);
  layout->addWidget(BuildStatusBar());
  SetTabOrder();
  AlignHeaderWithTable();
}

QWidget* TForm1::BuildStatusBar() {
  auto* panel1 = Panel(this, "Panel1", QFrame::Panel | QFrame::Sunken);
  panel1->setFixedHeight(26);
  SpeedButton4 = AddSpeedButton(panel1, "SpeedButton4", "about", {16, 2, 23, 22});
  LabelStopReason = new QLabel(panel1);
  LabelStopReason->setObjectName("LabelStopReason");
  LabelStopReason->setTextFormat(Qt::PlainText);
  LabelDateCalc = new QLabel(panel1);
  LabelDateCalc->setObjectName("LabelDateCalc");
  LabelDateCalc->setTextFormat(Qt::PlainText);
  LabelDateCalc->setToolTip(tr("Date of calculation"));
  auto* layout = new QHBoxLayout(panel1);
  layout->setContentsMargins(16, 1, 4, 1);
  layout->addWidget(SpeedButton4);
  layout->addSpacing(12);
  layout->addWidget(LabelStopReason);
  layout->addStretch(1);
  layout->addWidget(LabelDateCalc);
  controls_.labelDateCalc = LabelDateCalc;
  return panel1;
}

QWidget* TForm1::BuildInputGroup() {
  auto* group = new TitledGroupBox(tr("Initial data : "));
  group->setObjectName("GroupBox1");
  auto* splitter2 = new NavySplitter(group, "Splitter2");
  splitter2->addWidget(BuildInputGrid());
  auto* group3 = new TitledGroupBox(tr("Graphic (COL, CAP) for each turn : "));
  group3->setObjectName("GroupBox3");
  Memo2 = NewMemo(group3, WidgetName(Memo::Schedule));
  Memo2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo2->setToolTip(tr("ON turn COL(CAP) = [+/-] Value"));
  auto* group3Layout = new QVBoxLayout(group3);
  group3Layout->setContentsMargins(4, 4, 4, 4);
  group3Layout->addWidget(Memo2);
  splitter2->addWidget(group3);
  splitter2->setStretchFactor(0, 0);
  splitter2->setStretchFactor(1, 1);
  splitter2->setSizes({159, 100});
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(splitter2);
  controls_.memos[static_cast<int>(Memo::Schedule)] = Memo2;
  return group;
}

QWidget* TForm1::BuildInputGrid() {
  auto* panel3 = Panel(nullptr, "Panel3", QFrame::Panel | QFrame::Sunken);
  panel3->setLineWidth(2);
  panel3->setMinimumSize(540, 159);
  auto* validator = new Cp1251Validator(this);
  for (const GridField& row : kGrid) {
    auto* label = new QLabel(tr(row.caption), panel3);
    label->setObjectName(row.labelName);
    label->move(row.labelAt);
    const QString hint = tr(row.hint);
    if (IsSpinField(row.field)) {
      AddSpin(panel3, row.field, row.geometry, hint);
    } else {
      AddEdit(panel3, row.field, row.geometry, hint)->setValidator(validator);
    }
  }
  // The report buffer: never shown.
  Memo3 = NewMemo(panel3, WidgetName(Memo::Report));
  Memo3->setGeometry(404, 77, 50, 41);
  Memo3->hide();
  controls_.memos[static_cast<int>(Memo::Report)] = Memo3;
  return panel3;
}

QLineEdit* TForm1::AddEdit(QWidget* grid, Field field, QRect geometry, const QString& hint) {
  auto* edit = new QLineEdit(grid);
  edit->setObjectName(WidgetName(field));
  edit->setGeometry(geometry);
  edit->setToolTip(hint);
  PaintSilver(edit);
  controls_.edits[static_cast<int>(field)] = edit;
  if (field == Field::Game) Edit2 = edit;
  if (field == Field::PlanetName) EditNameP = edit;
  if (field != Field::PlanetName) wiredFields_.push_back(edit);
  return edit;
}

SpinEdit* TForm1::AddSpin(QWidget* grid, Field field, QRect geometry, const QString& hint) {
  auto* spin = new SpinEdit(grid);
  spin->setObjectName(WidgetName(field));
  spin->setGeometry(geometry);
  spin->setToolTip(hint);
  PaintSilver(spin);
  controls_.spins[static_cast<int>(field)] = spin;
  if (field == Field::Turn) SETurn = spin;
  if (field == Field::Variant) SEVar = spin;
  if (field == Field::Planet) SEPlanet = spin;
  wiredFields_.push_back(spin);
  return spin;
}

QWidget* TForm1::BuildCalculateGroup() {
  auto* group = new TitledGroupBox(tr("Calculate : "));
  group->setObjectName("GroupBox2");
  Label10 = new QLabel(group);
  Label10->setObjectName("Label10");
  Label10->setTextFormat(Qt::PlainText);
  Label10->setFont(TableFont(true));
  Label10->setFixedHeight(20);
  Memo1 = NewMemo(group, WidgetName(Memo::Table));
  Memo1->setFont(TableFont(false));
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setWordWrapMode(QTextOption::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(0);
  layout->addWidget(BuildToolbar());
  layout->addWidget(Label10);
  layout->addWidget(Memo1, 1);
  controls_.label10 = Label10;
  controls_.memos[static_cast<int>(Memo::Table)] = Memo1;
  return group;
}

QWidget* TForm1::BuildToolbar() {
  auto* panel4 = Panel(nullptr, "Panel4", QFrame::Panel | QFrame::Sunken);
  panel4->setLineWidth(2);
  panel4->setFixedHeight(34);
  panel4->setMinimumWidth(620);
  SpeedButton1 = AddSpeedButton(panel4, "SpeedButton1", "calculate", {20, 3, 28, 28});
  SpeedButton2 = AddSpeedButton(panel4, "SpeedButton2", "load", {69, 3, 28, 28});
  SpeedButton3 = AddSpeedButton(panel4, "SpeedButton3", "save", {118, 3, 28, 28});
  CheckBox1 = new QCheckBox(tr("Terraforming"), panel4);
  CheckBox1->setObjectName(WidgetName(Option::Terraforming));
  CheckBox1->setGeometry(236, 5, 120, 24);
  CheckBox1->setToolTip(tr("With terraforming (for Sargona)"));
  CheckBox2 = new QCheckBox(tr("Autosave Result in SubDirectory"), panel4);
  CheckBox2->setObjectName(WidgetName(Option::AutoSave));
  CheckBox2->setGeometry(374, 5, 238, 24);
  CheckBox2->setToolTip(tr("Save the calculation results to disk automatically"));
  controls_.boxes[static_cast<int>(Option::Terraforming)] = CheckBox1;
  controls_.boxes[static_cast<int>(Option::AutoSave)] = CheckBox2;
  return panel4;
}

// The button's look and picture; its hint and handler come with its command's
// action (GiveSpeedButtonsTheirActions).
SpeedButton* TForm1::AddSpeedButton(QWidget* parent, const char* name, const char* picture,
                                    QRect geometry) {
  const QSize iconSize(geometry.height() - 6, geometry.height() - 6);
  auto* button = new SpeedButton(parent, ButtonIcon(picture, iconSize));
  button->setObjectName(name);
  button->setGeometry(geometry);
  button->setFixedSize(geometry.size());
  button->setIconSize(iconSize);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus
  return button;
}

void TForm1::SetTabOrder() {
  QWidget* order[] = {Edit2,
                      SETurn,
                      SEVar,
                      SEPlanet,
                      EditNameP,
                      controls_.edits[static_cast<int>(Field::Size)],
                      controls_.edits[static_cast<int>(Field::Res)],
                      controls_.edits[static_cast<int>(Field::Pop)],
                      controls_.edits[static_cast<int>(Field::Col)],
                      controls_.edits[static_cast<int>(Field::Ind)],
                      controls_.edits[static_cast<int>(Field::Cap)],
                      Memo2,
                      Memo1,
                      CheckBox1,
                      CheckBox2};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
  Memo3->setFocusPolicy(Qt::NoFocus);
}

// The header's characters stand exactly above the table's: the label is
// indented by the memo's frame and document margin.
void TForm1::AlignHeaderWithTable() {
  const int indent = Memo1->frameWidth() + static_cast<int>(Memo1->document()->documentMargin());
  Label10->setContentsMargins(indent, 0, 0, 0);
  Label10->setIndent(0);
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  AlignHeaderWithTable();
  planner_->WindowShown();
}

// ---- Handlers ---------------------------------------------------------------

void TForm1::WireHandlers(FormHooks& hooks) {
  for (QWidget* field : wiredFields_) field->installEventFilter(this);
  connect(CheckBox1, &QCheckBox::toggled, this, &TForm1::CheckBox1Click);
  session_ = new VariantSession(
      *fields_, hooks.environment ? std::move(*hooks.environment) : SystemEnvironment(),
      hooks.showError ? std::move(hooks.showError) : ErrorBox(ShowCriticalBox), this);
  loads_ = new LoadHistory(*session_);
  ListenToSession();
  CommandHandlers commands;
  commands[static_cast<int>(Command::LoadVariant)] = [this] { SpeedButton2Click(); };
  commands[static_cast<int>(Command::ImportPlanets)] = [this] { ImportPlanets(); };
  commands[static_cast<int>(Command::UndoLoad)] = [this] { loads_->Undo(); };
  commands[static_cast<int>(Command::RedoLoad)] = [this] { loads_->Redo(); };
  commands[static_cast<int>(Command::SaveAs)] = [this] { SpeedButton3Click(); };
  commands[static_cast<int>(Command::Quit)] = [this] { close(); };
  commands[static_cast<int>(Command::Calculate)] = [this] { SpeedButton1Click(); };
  commands[static_cast<int>(Command::About)] = [this] { SpeedButton4Click(); };
  planner_ = new Planner(this, LabelStopReason, *session_, commands);
  GiveSpeedButtonsTheirActions();
  QAction* undo = planner_->Menu()->Action(Command::UndoLoad);
  QAction* redo = planner_->Menu()->Action(Command::RedoLoad);
  connect(&loads_->Stack(), &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
  connect(&loads_->Stack(), &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
  connect(loads_, &LoadHistory::stepped, LabelStopReason, &QLabel::setText);
}

// The status bar's stop reason follows the runs and the tables shown; a
// close asked for during a run closes the window once the run has ended.
void TForm1::ListenToSession() {
  connect(session_, &VariantSession::runStarted, LabelStopReason, &QLabel::clear);
  connect(session_, &VariantSession::variantLoading, LabelStopReason, &QLabel::clear);
  connect(session_, &VariantSession::runFinished, this, [this](const RunResult& result) {
    LabelStopReason->setText(ShownStopReason(StopReasonOf(result)));
  });
  connect(session_, &VariantSession::tableShown, this, [this](const ShownTableCheck& check) {
    LabelStopReason->setText(check.matches ? ShownStopReason(StopReasonOf(*check.run)) : QString());
  });
  connect(session_, &VariantSession::runEnded, this, &TForm1::FinishDeferredClose);
}

// Each speed button triggers its command's action, the one its menu entry and
// shortcut trigger, and shows the action's hint.
void TForm1::GiveSpeedButtonsTheirActions() {
  const struct {
    SpeedButton* button;
    Command command;
    QString hint;  // none: the entry's name
  } buttons[] = {
      {SpeedButton1, Command::Calculate, tr("Calculate")},
      {SpeedButton2, Command::LoadVariant, tr("Load a saved calculation variant from disk")},
      {SpeedButton3, Command::SaveAs, tr("Save the calculation results to a text file")},
      {SpeedButton4, Command::About, {}},
  };
  MainMenu* menu = planner_->Menu();
  for (const auto& [button, command, hint] : buttons) {
    menu->SetHint(command, hint);
    button->TakeAction(menu->Action(command));
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (LeavesFieldInWindow(event)) Edit2Exit();
  return QWidget::eventFilter(watched, event);
}

// SD1 opens at first in ProgramDir; the dialog itself is built on its first use.
void TForm1::FormCreate(const std::string& programDir) {
  saveFolder_ = FromCp1251(programDir);
  session_->Open(programDir);
}

bool TForm1::FormCloseQuery() {
  IniEntries windowKeys = planner_->WindowsStateEntries();
  const IniEntries place = PlaceEntries();
  windowKeys.insert(windowKeys.end(), place.begin(), place.end());
  return session_->Close(windowKeys);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (session_->Running()) {
    closeRequested_ = true;  // closes as soon as the run has ended
    event->ignore();
    return;
  }
  if (FormCloseQuery())
    event->accept();
  else
    event->ignore();
}

void TForm1::Edit2Exit() {
  session_->TidyInputs();
}

void TForm1::CheckBox1Click(bool checked) {
  session_->ShowColumnHeader(checked);
}

void TForm1::SpeedButton1Click() {
  session_->Calculate();
}

void TForm1::FinishDeferredClose() {
  if (!closeRequested_) return;
  closeRequested_ = false;
  close();
}

void TForm1::SpeedButton2Click() {
  if (session_->Running()) return;
  std::optional<QString> folder;
  RunGuarded(session_->Errors(), [&] { folder = askVariantFolder(); });
  if (folder) session_->LoadFolder(*folder);
}

void TForm1::LoadVariantFolder(const QString& folder) {
  session_->LoadFolder(folder);
}

void TForm1::ImportPlanets() {
  if (session_->Running() || importDialog_) return;
  importDialog_ = new ImportDialog(this, *session_);
  importDialog_->setAttribute(Qt::WA_DeleteOnClose);
  connect(importDialog_, &QObject::destroyed, this, [this] { importDialog_ = nullptr; });
  importDialog_->open();
}

void TForm1::SpeedButton3Click() {
  if (session_->Running()) return;
  std::optional<QString> file;
  RunGuarded(session_->Errors(), [&] { file = askSaveFileName(); });
  if (file) session_->SaveAs(*file);
}

void TForm1::SpeedButton4Click() {
  RunGuarded(session_->Errors(), [&] { AboutDialog()->ShowAbout(); });
}

// ---- The window's place -------------------------------------------------------

std::string TForm1::SettingsFile() const {
  return session_->Context().programDir + kSettingsFileName;
}

void TForm1::ShowAtStart() {
  std::optional<MainWindowSettings> saved;
  RunGuarded({}, [&] { saved = ReadMainWindowSettings(SettingsFile()); });
  const MainWindowSettings place = saved.value_or(MainWindowSettings{});
  placeAtStart_ = place;
  const QRect screen = this->screen()->availableGeometry();
  // A size that does not fit on the screen is not restored.
  if (place.normal) {
    if (const auto inside =
            PlaceInside(*place.normal, {screen.x(), screen.y(), screen.width(), screen.height()})) {
      move(inside->left, inside->top);
      resize(inside->width, inside->height);
    }
  }
  if (place.maximized)
    showMaximized();
  else
    show();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  NoteNormalPlace();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  NoteNormalPlace();
}

// Only a shown window that is neither maximized nor minimized has a normal place.
void TForm1::NoteNormalPlace() {
  if (!placeAtStart_ || !isVisible() || windowState() != Qt::WindowNoState) return;
  normalPlace_ = WindowRect{x(), y(), width(), height()};
}

// Written only when the player changed what the start read, in the closing's
// one write of the settings file.
IniEntries TForm1::PlaceEntries() const {
  if (!placeAtStart_) return {};
  MainWindowSettings now{isMaximized(), normalPlace_ ? normalPlace_ : placeAtStart_->normal};
  if (now == *placeAtStart_) return {};
  return MainWindowEntries(now);
}

// The dialogs are built when first shown and kept for the rest of the run.
TDlgSelVar* TForm1::VariantDialog() {
  if (!DlgSelVar)
    DlgSelVar = new TDlgSelVar(this, ProgramFolderShown(session_->Context().programDir));
  return DlgSelVar;
}

TAboutBox* TForm1::AboutDialog() {
  if (!AboutBox) AboutBox = new TAboutBox(this);
  return AboutBox;
}

QFileDialog* TForm1::SaveDialog() {
  if (SD1) return SD1;
  SD1 = new QFileDialog(this);
  SD1->setObjectName("SD1");
  SD1->setAcceptMode(QFileDialog::AcceptSave);
  SD1->setFileMode(QFileDialog::AnyFile);
  SD1->setNameFilters({tr("ascii-files (*.txt)"), tr("All files (*.*)")});
  SD1->setDefaultSuffix("TXT");
  SD1->setOption(QFileDialog::DontConfirmOverwrite, false);
  SD1->setDirectory(saveFolder_);
  return SD1;
}

std::optional<QString> TForm1::AskVariantFolderInDialog() {
  if (!VariantDialog()->SelectVariant()) return std::nullopt;
  return DlgSelVar->SelectedDir;
}

// The dialog opens in the folder of the file chosen last (at first ProgramDir),
// also after a cancelled use in which the user moved to another folder. It
// asks before it replaces a file and before it creates one; answering no to
// the latter goes back to the dialog.
std::optional<QString> TForm1::AskSaveFileNameInSD1() {
  SaveDialog()->setDirectory(saveFolder_);
  while (SD1->exec() == QDialog::Accepted && !SD1->selectedFiles().isEmpty()) {
    const QString file = SD1->selectedFiles().first();
    if (!QFileInfo::exists(file) && !askCreateFile(file)) continue;
    saveFolder_ = QFileInfo(file).absolutePath();
    return file;
  }
  return std::nullopt;
}

bool TForm1::AskCreateFileInSD1(const QString& file) {
  const QString question =
      QFileInfo(file).fileName() + tr("\nThis file does not exist.\nCreate the file?");
  return QMessageBox::question(SD1, SD1->windowTitle(), question,
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace tovrask
