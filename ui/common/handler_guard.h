// The boundary between Qt's event handlers and the core's errors.
//
// Every handler of the windows runs inside RunGuarded: an error raised inside
// ends the handler there (what was already done stays) and its message goes to
// the error box under the application's title, so Qt never sees an exception.
// A core error's message is shown in the window's language (translations.h).
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <string>

#include "text/errors.h"
#include "ui/common/translations.h"

namespace tovrask {

inline constexpr const char* kApplicationTitle = "Tovrask";

using ErrorBox = std::function<void(const QString& message)>;

// The message as the error box shows it: a full stop is appended when the text
// ends in a letter or a digit.
QString ErrorBoxText(const QString& message);

// The default error box: a critical message box titled "Tovrask"; the message
// goes to standard error instead when TOVRASK_NO_MESSAGE_BOX=1.
void ShowCriticalBox(const QString& message);

// Runs `handler`; returns false when it raised an error (then shown in `box`).
template <class Handler>
bool RunGuarded(const ErrorBox& box, Handler&& handler) {
  QString message;
  try {
    handler();
    return true;
  } catch (const TovraskError& error) {
    message = ErrorBoxText(ShownCoreMessage(error.what()));
  } catch (const std::exception& error) {
    message = ErrorBoxText(QString::fromLocal8Bit(error.what()));
  } catch (...) {
    message = ErrorBoxText(QStringLiteral("Unknown error"));
  }
  if (box) box(message);
  return false;
}

}  // namespace tovrask
