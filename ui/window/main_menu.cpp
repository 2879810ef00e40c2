/*
 * Builds the menus in the constructor, where AddEntry makes one action per command and files it
 * under the command's number. Triggering an action runs the handler passed in for that number. The
 * table is full once the constructor ends, so SetHint and ShareShortcutsWith can use its entries
 * without a null check. A new command needs an AddEntry call here as well as its enum value and a
 * larger kCommandCount.
 */
#include "ui/window/main_menu.h"

#include <QMenu>

namespace tovrask {

MainMenu::MainMenu(QWidget* window, const CommandHandlers& handlers)
    : QMenuBar(window), window_(window), handlers_(handlers) {
  setObjectName("MainMenu");
  QMenu* file = addMenu(tr("&File"));
  file->setObjectName("MenuFile");
  AddEntry(file, Command::LoadVariant, tr("&Load variant…"), QKeySequence(Qt::CTRL | Qt::Key_O),
           "actionLoadVariant");
  AddEntry(file, Command::ImportPlanets, tr("&Import planets…"), QKeySequence(Qt::CTRL | Qt::Key_I),
           "actionImportPlanets");
  AddEntry(file, Command::SaveAs, tr("&Save As…"), QKeySequence(Qt::CTRL | Qt::Key_S),
           "actionSaveAs");
  AddEntry(file, Command::ExportCsv, tr("&Export CSV…"), {}, "actionExportCsv");
  file->addSeparator();
  AddEntry(file, Command::Quit, tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), "actionQuit");

  QMenu* edit = addMenu(tr("&Edit"));
  edit->setObjectName("MenuEdit");
  // Both load steps start disabled because the window enables them from canUndoChanged and
  // canRedoChanged, which report changes only, not the state at the start.
  AddEntry(edit, Command::UndoLoad, tr("&Undo load"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z),
           "actionUndoLoad")
      ->setEnabled(false);
  AddEntry(edit, Command::RedoLoad, tr("&Redo load"),
           QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_Z), "actionRedoLoad")
      ->setEnabled(false);
  edit->addSeparator();
  AddEntry(edit, Command::CopyTable, tr("&Copy table"),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), "actionCopyTable");

  QMenu* calculate = addMenu(tr("&Calculate"));
  calculate->setObjectName("MenuCalculate");
  AddEntry(calculate, Command::Calculate, tr("&Calculate"), QKeySequence(Qt::Key_F9),
           "actionCalculate");
  AddEntry(calculate, Command::GoalSeek, tr("&Goal seek…"), QKeySequence(Qt::CTRL | Qt::Key_G),
           "actionGoalSeek");

  QMenu* view = addMenu(tr("&View"));
  view->setObjectName("MenuView");
  AddEntry(view, Command::GrowthChart, tr("&Growth chart"), QKeySequence(Qt::Key_F7),
           "actionGrowthChart")
      ->setCheckable(true);
  AddEntry(view, Command::CompareVariants, tr("Compare &variants…"),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_V), "actionCompareVariants");
  AddEntry(view, Command::GameOverview, tr("Game &overview…"),
           QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_G), "actionGameOverview");

  QMenu* help = addMenu(tr("&Help"));
  help->setObjectName("MenuHelp");
  AddEntry(help, Command::About, tr("&About"), QKeySequence(Qt::Key_F1), "actionAbout");
}

// Needs window_ and handlers_ set, which the constructor's initializer list does before its first
// call. The menu owns the new action; the table keeps a plain pointer.
QAction* MainMenu::AddEntry(QMenu* menu, Command command, const QString& text,
                            const QKeySequence& keys, const char* name) {
  auto* action = menu->addAction(text);
  action->setObjectName(name);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  window_->addAction(action);
  const CommandHandler& handler = handlers_[static_cast<int>(command)];
  // The lambda holds its own copy of the handler. A command without one does nothing, where
  // calling an empty std::function would throw.
  connect(action, &QAction::triggered, this, [handler] {
    if (handler) handler();
  });
  actions_[static_cast<int>(command)] = action;
  return action;
}

void MainMenu::ShareShortcutsWith(QWidget* otherWindow) const {
  for (QAction* action : actions_) otherWindow->addAction(action);
}

namespace {

QString ShownHint(const QString& hint, const QAction* action) {
  if (!hint.isEmpty()) return hint;
  // Drops the mnemonic mark and the ellipsis, so "&Load variant…" becomes "Load variant".
  return QString(action->text()).remove('&').remove(QChar(0x2026));
}

QString HintWithShortcut(const QString& hint, const QAction* action) {
  const QString shown = ShownHint(hint, action);
  const QString keys = action->shortcut().toString(QKeySequence::NativeText);
  // An entry without keys, such as Export CSV, gets no empty brackets.
  if (keys.isEmpty()) return shown;
  return shown + " (" + keys + ")";
}

}  // namespace

// The button's text (not drawn, but what a screen reader names) is the hint
// alone.
void MainMenu::SetHint(Command command, const QString& hint) {
  QAction* action = Action(command);
  // The entry's text stays as it was, so the menu keeps its mnemonic and a later empty hint can
  // still be derived from it: About gives "About" here and "About (F1)" as the tooltip.
  action->setIconText(ShownHint(hint, action));
  action->setToolTip(HintWithShortcut(hint, action));
}

}  // namespace tovrask
