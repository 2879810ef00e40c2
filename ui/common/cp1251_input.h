// The edge between the window's Unicode texts and the core's Windows-1251 bytes.
//
// Data flow: what the window shows is converted with FromCp1251; what the user
// typed goes back with ToCp1251. Since the line edits (Cp1251Validator) and the
// memos (Cp1251PlainTextEdit) refuse every character that Windows-1251 cannot
// hold as it is typed, pasted or dropped, what the window shows is always what
// is saved. ToCp1251Lossy serves texts the user did not type (dates, paths of
// the system), where such a character becomes '?'. The window and the chart
// library show quantities with NumberText and write the files the player
// chose (CSV, images) with WriteChosenFile.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QValidator>
#include <optional>
#include <string>

namespace tovrask {

QString FromCp1251(const std::string& bytes);
std::optional<std::string> ToCp1251(const QString& text);
std::string ToCp1251Lossy(const QString& text);
bool IsCp1251Text(const QString& text);

// A quantity as the window shows it: the core's fixed-point text, two decimals.
QString NumberText(double value);

// Writes `bytes` to the file the player chose, in one step; "Cannot create
// file" when its path cannot be named in Windows-1251 or the write fails.
void WriteChosenFile(const QString& file, const std::string& bytes);

// Refuses a line edit's text that holds a character outside Windows-1251 or a
// line end.
class Cp1251Validator : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// The text with Unicode's line and paragraph separators made line ends.
QString WithRealLineBreaks(QString text);

// A memo that takes only characters Windows-1251 can hold. Every line break it
// shows is a line of its own: Shift+Enter and a typed, composed, pasted or
// dropped line or paragraph separator give the line break that Enter gives.
class Cp1251PlainTextEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  using QPlainTextEdit::QPlainTextEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
};

}  // namespace tovrask
