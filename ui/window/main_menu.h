// The main window's menu bar: every command of the window with its shortcut.
//
// Data flow: the window hands over one handler per command; each menu entry
// runs exactly that handler. Each command is one QAction: its entry, its
// shortcut and its speed button (QToolButton::setDefaultAction) trigger it, so
// all of them pass through the same guard and share its enabled state, and the
// button's hint is the action's tooltip, the hint with the shortcut after it
// (SetHint). The shortcuts live on these actions alone; the planner's own
// windows carry the same actions, so the keys work there too.
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QString>
#include <array>
#include <functional>

namespace tovrask {

enum class Command {
  LoadVariant,
  ImportPlanets,
  SaveAs,
  ExportCsv,
  Quit,
  UndoLoad,
  RedoLoad,
  CopyTable,
  Calculate,
  GoalSeek,
  GrowthChart,
  CompareVariants,
  GameOverview,
  About,
};
inline constexpr int kCommandCount = 14;

using CommandHandler = std::function<void()>;
using CommandHandlers = std::array<CommandHandler, kCommandCount>;  // by Command

class MainMenu : public QMenuBar {
  Q_OBJECT
 public:
  // Adds every action to `window` as well, so the shortcuts work wherever the
  // focus is inside it.
  MainMenu(QWidget* window, const CommandHandlers& handlers);

  QAction* Action(Command command) const { return actions_[static_cast<int>(command)]; }

  // The hint a speed button of `command` shows: `hint` followed by the entry's
  // shortcut, for example "Calculate (F9)"; without a hint, the entry's name.
  void SetHint(Command command, const QString& hint);

  // Adds every action to another window of the program, so the shortcuts work
  // while that window is active as well.
  void ShareShortcutsWith(QWidget* otherWindow) const;

 private:
  QAction* AddEntry(QMenu* menu, Command command, const QString& text, const QKeySequence& keys,
                    const char* name);

  QWidget* window_;
  CommandHandlers handlers_;
  std::array<QAction*, kCommandCount> actions_{};
};

}  // namespace tovrask
