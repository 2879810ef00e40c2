// The About box: the game title, the program's file name and version, the
// maker's copyright, web address and e-mail, and a short description.
//
// ShowAbout fills the variable captions, resets the application-wide cursor,
// shows the box modally and resets the cursor again. Enter closes it with OK,
// Esc as the frame's close box does. Moving the mouse over the
// link sets the hand cursor for the whole program; moving over the panel, the
// picture, the other labels, the memo or the box brings back the default one.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QUrl>
#include <functional>

namespace tovrask {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget* parent = nullptr);

  bool ShowAbout();
  void Label2Click();

  // Shows the box modally and opens a web address; tests replace them.
  std::function<int()> execDialog;
  std::function<void(const QUrl&)> openUrl;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildPanel1();
  void BuildPanel2();
  QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top);
  void WireCursor(QWidget* widget, bool hand);

  QWidget* Panel1 = nullptr;
  QLabel* Version = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
};

// The application-wide cursor.
void SetApplicationCursorDefault();
void SetApplicationCursorHand();

}  // namespace tovrask
