/*
 * Prepares an error message for display and shows it in a message box or on standard error, as the
 * environment asks.
 */
#include "ui/common/handler_guard.h"

#include <QMessageBox>
#include <cstdio>

namespace tovrask {

QString ErrorBoxText(const QString& message) {
  // back() needs a character, so emptiness is tested first.
  if (!message.isEmpty() && message.back().isLetterOrNumber()) return message + '.';
  return message;
}

void ShowCriticalBox(const QString& message) {
  if (qEnvironmentVariable("TOVRASK_NO_MESSAGE_BOX") == QLatin1String("1")) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    return;
  }
  QMessageBox::critical(nullptr, QString::fromLatin1(kApplicationTitle), message);
}

}  // namespace tovrask
