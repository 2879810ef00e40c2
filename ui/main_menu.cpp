/*
 * Builds the menus and ties each entry to the handler of its command, then lets speed buttons show
 * their entry's shortcut. The MainMenu constructor sends every entry through AddEntry, which sets
 * up the action, connects it and files it under its command. ShortcutHints keeps the action as a
 * property of the button and reads it back when a tooltip is due, so the text follows the action's
 * current shortcut.
 */
#include "ui/main_menu.h"

#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace tovrask {

MainMenu::MainMenu(QWidget* window, const CommandHandlers& handlers)
    : QMenuBar(window), window_(window), handlers_(handlers) {
  setObjectName("MainMenu");
  QMenu* file = addMenu(tr("&File"));
  file->setObjectName("MenuFile");
  AddEntry(file, Command::LoadVariant, tr("&Load variant…"), QKeySequence(Qt::CTRL | Qt::Key_O),
           "actionLoadVariant");
  AddEntry(file, Command::SaveAs, tr("&Save As…"), QKeySequence(Qt::CTRL | Qt::Key_S),
           "actionSaveAs");
  // An empty key sequence leaves this entry without a shortcut.
  AddEntry(file, Command::ExportCsv, tr("&Export CSV…"), {}, "actionExportCsv");
  file->addSeparator();
  AddEntry(file, Command::Quit, tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), "actionQuit");

  QMenu* edit = addMenu(tr("&Edit"));
  edit->setObjectName("MenuEdit");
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

  QMenu* help = addMenu(tr("&Help"));
  help->setObjectName("MenuHelp");
  AddEntry(help, Command::About, tr("&About"), QKeySequence(Qt::Key_F1), "actionAbout");
}

QAction* MainMenu::AddEntry(QMenu* menu, Command command, const QString& text,
                            const QKeySequence& keys, const char* name) {
  auto* action = menu->addAction(text);
  action->setObjectName(name);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  // A window shortcut works in the window of a widget that carries the action, so the action is
  // added to the window as well as to its menu.
  window_->addAction(action);
  const CommandHandler& handler = handlers_[static_cast<int>(command)];
  // The handler is captured by value, so later changes to handlers_ do not reach the entry. An
  // empty handler makes the entry do nothing, where calling it would throw.
  connect(action, &QAction::triggered, this, [handler] {
    if (handler) handler();
  });
  actions_[static_cast<int>(command)] = action;
  return action;
}

void MainMenu::ShareShortcutsWith(QWidget* otherWindow) const {
  // The array has no null entries because the constructor adds an entry for each of the ten
  // commands; a new command needs a larger kCommandCount and its own AddEntry call. Adding an
  // action to a widget does not pass on its ownership.
  for (QAction* action : actions_) otherWindow->addAction(action);
}

void ShortcutHints::Attach(QWidget* button, QAction* action) {
  button->setProperty("shortcutAction", QVariant::fromValue(static_cast<QObject*>(action)));
  button->installEventFilter(this);
}

QString ShortcutHints::ShownHint(const QWidget* button, const QAction* action) {
  QString hint = button->toolTip();
  // A button without a tooltip borrows the entry's text, less the mnemonic sign and the ellipsis:
  // "&Goal seek…" becomes "Goal seek", and its shortcut is then added in brackets.
  if (hint.isEmpty()) hint = QString(action->text()).remove('&').remove(QChar(0x2026));
  const QString keys = action->shortcut().toString(QKeySequence::NativeText);
  if (keys.isEmpty()) return hint;
  return hint + " (" + keys + ")";
}

bool ShortcutHints::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
  auto* button = qobject_cast<QWidget*>(watched);
  auto* action = qobject_cast<QAction*>(watched->property("shortcutAction").value<QObject*>());
  if (!button || !action) return QObject::eventFilter(watched, event);
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(), ShownHint(button, action), button);
  // Returning true ends the event here, so the button does not go on to show its plain tooltip.
  return true;
}

}  // namespace tovrask
