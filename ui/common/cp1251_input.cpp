/*
 * Converts between Qt's Unicode strings and Windows-1251 bytes, and guards the input widgets
 * against characters outside that code page. The memo overrides its ways in, which are keys, input
 * methods and pasted or dropped data, to turn Unicode line separators into line feeds and to
 * refuse unsupported characters with a beep. Writing a chosen file sends its path through the same
 * conversion.
 */
#include "ui/common/cp1251_input.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>

#include "storage/textfile.h"
#include "text/cp1251.h"
#include "text/errors.h"
#include "text/textutil.h"

namespace tovrask {

QString FromCp1251(const std::string& bytes) {
  return QString::fromStdString(Cp1251ToUtf8(bytes));
}

std::optional<std::string> ToCp1251(const QString& text) {
  return Utf8ToCp1251(text.toStdString());
}

// Works by code point where the whole text does not convert, so a character that takes two units
// in a QString becomes one "?" and not two.
std::string ToCp1251Lossy(const QString& text) {
  if (std::optional<std::string> whole = ToCp1251(text)) return *std::move(whole);
  std::string out;
  for (char32_t codePoint : text.toUcs4()) {
    const QString one = QString::fromUcs4(&codePoint, 1);
    const auto bytes = IsCp1251Char(codePoint) ? ToCp1251(one) : std::nullopt;
    out += bytes ? *bytes : std::string("?");
  }
  return out;
}

bool IsCp1251Text(const QString& text) {
  for (char32_t codePoint : text.toUcs4())
    if (!IsCp1251Char(codePoint)) return false;
  return true;
}

// A line edit holds one line: a pasted line end would become a line of its own
// in the settings file, which could even pose as another key.
QValidator::State Cp1251Validator::validate(QString& input, int&) const {
  const bool oneLine = !input.contains(QChar('\r')) && !input.contains(QChar('\n'));
  // Invalid, unlike Intermediate, makes the line edit reject the change and keep its former text.
  return oneLine && IsCp1251Text(input) ? Acceptable : Invalid;
}

QString WithRealLineBreaks(QString text) {
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

namespace {

bool HoldsSoftBreak(const QString& text) {
  return text.contains(QChar::LineSeparator) || text.contains(QChar::ParagraphSeparator);
}

}  // namespace

// Shift+Enter would insert Qt's line separator, which shows as a line break but
// is no line of the memo: it gives the line break that Enter gives.
void Cp1251PlainTextEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::InsertLineSeparator)) {
    // Without Shift and with a carriage return as its text, the copy is a plain Enter to the base
    // class.
    QKeyEvent enter(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                    QStringLiteral("\r"), event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&enter);
    // Qt looks at the original event to decide whether the parent widget gets the key, so the
    // copy's answer is carried over.
    event->setAccepted(enter.isAccepted());
    return;
  }
  if (HoldsSoftBreak(event->text())) {
    insertPlainText(WithRealLineBreaks(event->text()));
    event->accept();
    return;
  }
  // Keys without a text, such as the arrows, pass this check and reach the base class.
  if (!IsCp1251Text(event->text())) {
    QApplication::beep();
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void Cp1251PlainTextEdit::inputMethodEvent(QInputMethodEvent* event) {
  if (HoldsSoftBreak(event->commitString())) {
    QInputMethodEvent broken(event->preeditString(), event->attributes());
    broken.setCommitString(WithRealLineBreaks(event->commitString()), event->replacementStart(),
                           event->replacementLength());
    // Calls this method again, not the base class, so that the converted text still meets the
    // character check. It holds no separator any more, so this happens once.
    inputMethodEvent(&broken);
    return;
  }
  if (!IsCp1251Text(event->commitString())) {
    QApplication::beep();
    // Keep the composition out of the memo: commit nothing.
    QInputMethodEvent empty;
    QPlainTextEdit::inputMethodEvent(&empty);
    return;
  }
  QPlainTextEdit::inputMethodEvent(event);
}

bool Cp1251PlainTextEdit::canInsertFromMimeData(const QMimeData* source) const {
  // Data without text is refused even where the base class would take it, to agree with
  // insertFromMimeData.
  return source->hasText() && QPlainTextEdit::canInsertFromMimeData(source);
}

void Cp1251PlainTextEdit::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  const QString text = WithRealLineBreaks(source->text());
  if (!IsCp1251Text(text)) {
    QApplication::beep();
    return;
  }
  // Only the checked plain text goes on; other formats that the source offers are left behind.
  QMimeData plain;
  plain.setText(text);
  QPlainTextEdit::insertFromMimeData(&plain);
}

QString NumberText(double value) {
  return QString::fromStdString(FixedText(value, 2));
}

void WriteChosenFile(const QString& file, const std::string& bytes) {
  const std::optional<std::string> path = ToCp1251(file);
  // The path has no exact Windows-1251 form here, so the message names it with "?" in place of
  // what does not fit.
  if (!path) throw TovraskError(CannotCreateFileMessage(ToCp1251Lossy(file)));
  if (!WriteFileAtomically(*path, bytes)) throw TovraskError(CannotCreateFileMessage(*path));
}

}  // namespace tovrask
