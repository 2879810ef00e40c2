// The main window's menu bar: every command of the window with its shortcut.
//
// Data flow: the window hands over one handler per command; each menu entry
// runs exactly that handler, the same one its speed button runs, so the
// button, the entry and the shortcut pass through the same guard. The
// shortcuts live on these actions alone; the planner's own windows carry the
// same actions, so the keys work there too. The speed buttons' shown hints name
// the shortcut of their entry after the hint itself (ShortcutHints).
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QString>
#include <array>
#include <functional>

namespace tovrask {

enum class Command {
  LoadVariant,
  SaveAs,
  ExportCsv,
  Quit,
  CopyTable,
  Calculate,
  GoalSeek,
  GrowthChart,
  CompareVariants,
  About,
};
inline constexpr int kCommandCount = 10;

using CommandHandler = std::function<void()>;
using CommandHandlers = std::array<CommandHandler, kCommandCount>;  // by Command

class MainMenu : public QMenuBar {
  Q_OBJECT
 public:
  // Adds every action to `window` as well, so the shortcuts work wherever the
  // focus is inside it.
  MainMenu(QWidget* window, const CommandHandlers& handlers);

  QAction* Action(Command command) const { return actions_[static_cast<int>(command)]; }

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

// Shows a speed button's hint followed by its entry's shortcut, for example
// "Calculate (F9)"; a button without a hint shows its entry's name instead. The
// button's own hint stays as it is.
class ShortcutHints : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  void Attach(QWidget* button, QAction* action);
  static QString ShownHint(const QWidget* button, const QAction* action);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace tovrask
