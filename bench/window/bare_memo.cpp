// The baseline of the window benchmark: a bare QMainWindow around a
// QPlainTextEdit, shown as the program's window is. Its "run" appends 302 rows
// of the wide table's width, letting the window process its events once per
// row, and writes them to a file, as a Calculate run does with its table.
// With BARE_MEMO_LOAD=<file> the memo shows that text file from the start, as
// the program's table memo shows the saved table.
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QString>
#include <cstdio>

#include "ui/probe.h"

namespace {

constexpr int kRows = 302;

QString Row(int turn) {
  const double grow = turn * 8.25;
  return QString::asprintf("%4d %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f %7.2f", turn, 1000.0, 0.0,
                           500.0 + grow, turn * 10.0, 125.0 + grow / 4, 0.0, 0.0);
}

// The rows into the memo, one event round per row, then the memo into a file.
void AppendAndWrite(QPlainTextEdit* memo) {
  for (int turn = 0; turn < kRows; ++turn) {
    memo->appendPlainText(Row(turn));
    QCoreApplication::processEvents();
  }
  const QByteArray text = memo->toPlainText().replace('\n', "\r\n").toLatin1() + "\r\n";
  const QByteArray path =
      qgetenv("BARE_MEMO_FILE").isEmpty() ? "bare_memo.txt" : qgetenv("BARE_MEMO_FILE");
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  if (::write(fd, text.constData(), text.size()) != text.size()) std::perror("write");
  ::fsync(fd);
  ::close(fd);
}

// The text file as the memo's text, the caret after its last line.
void Load(QPlainTextEdit* memo, const QByteArray& path) {
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) return;
  QString text = QString::fromLatin1(file.readAll());
  text.replace("\r\n", "\n");
  if (text.endsWith('\n')) text.chop(1);
  memo->setPlainText(text);
  memo->moveCursor(QTextCursor::End);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  auto* memo = new QPlainTextEdit(&window);
  window.setCentralWidget(memo);
  if (!qgetenv("BARE_MEMO_LOAD").isEmpty()) Load(memo, qgetenv("BARE_MEMO_LOAD"));
  window.resize(623, 475);
  tovrask::probe::Watch(&window, [memo] { AppendAndWrite(memo); });
  window.showMaximized();
  return QApplication::exec();
}
