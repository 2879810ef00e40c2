/*
 * Turns core messages into UTF-8 and shows error texts, in a modal box or on stderr.
 */
#include "ui/handler_guard.h"

#include <QMessageBox>
#include <cstdio>

#include "text/cp1251.h"

namespace tovrask {

std::string CoreMessageToUtf8(const char* cp1251) {
  return Cp1251ToUtf8(cp1251);
}

QString ErrorBoxText(const QString& message) {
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
