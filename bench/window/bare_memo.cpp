// The baseline of the window benchmark: a bare QMainWindow around a
// QPlainTextEdit in the result table's own fixed-pitch font, shown as the
// program's window is.
//
// Its "run" does what a Calculate shows and saves, and nothing else: it
// clears the memo, appends the lines of a saved table (BARE_MEMO_TABLE, read
// before the run) as the run appends them, the header block and the starting
// row first, then one row per computed turn with one event round before each,
// then the closing separator and the footer; then it saves into its folder
// (BARE_MEMO_DIR) the three files a save writes, in the save's order and with
// the save's own atomic writer: the settings file (read and written back), the
// schedule and the memo's text as the table file.
// With BARE_MEMO_LOAD=<file> the memo shows that text file from the start, as
// the program's table memo shows the saved table. BARE_MEMO_VIEW=<w>x<h> gives
// the memo's text area the size of the table's (the probe tells it), so that
// both show the same rows; without it the memo fills the window. The memo stays
// bare otherwise: a scroll bar only where its text needs one.
#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <cstdio>
#include <string>

#include "storage/textfile.h"
#include "ui/platform/probe.h"
#include "ui/platform/table_font.h"

namespace {

// The header block (six lines and "Terraforming"), the rule, the column title
// and its underline come before the starting row.
constexpr int kLinesBeforeFirstRow = 10;
constexpr int kFooterLines = 5;  // the closing separator and the four footer lines

QStringList ReadLines(const QByteArray& path) {
  if (path.isEmpty()) return {};
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QString text = QString::fromLatin1(file.readAll());
  text.replace("\r\n", "\n");
  if (text.endsWith('\n')) text.chop(1);
  return text.split('\n');
}

std::string ReadBytes(const std::string& path) {
  std::string bytes;
  if (!tovrask::ReadWholeFile(path, bytes)) std::fprintf(stderr, "cannot read %s\n", path.c_str());
  return bytes;
}

void Write(const std::string& path, const std::string& bytes) {
  if (!tovrask::WriteFileAtomically(path, bytes))
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
}

// The table as a save writes it: each line ended by CR LF. The table's texts
// are ASCII, so Latin-1 gives the Windows-1251 bytes.
std::string TableBytes(const QPlainTextEdit* memo) {
  const QByteArray text = memo->toPlainText().replace('\n', "\r\n").toLatin1() + "\r\n";
  return text.toStdString();
}

// The save's three files, in its order.
void Save(const QPlainTextEdit* memo, const std::string& folder) {
  const std::string settings = folder + "/Tovrask.ini";
  Write(settings, ReadBytes(settings));
  const std::string schedule = folder + "/COL_CAP.txt";
  Write(schedule, ReadBytes(schedule));
  Write(folder + "/Result.txt", TableBytes(memo));
}

// The table's lines into the memo as a run appends them, then the save.
void AppendAndSave(QPlainTextEdit* memo, const QStringList& table, const std::string& folder) {
  memo->clear();
  const int rowsEnd = static_cast<int>(table.size()) - kFooterLines;
  for (int line = 0; line < table.size(); ++line) {
    if (line > kLinesBeforeFirstRow && line < rowsEnd) QCoreApplication::processEvents();
    memo->appendPlainText(table[line]);
  }
  Save(memo, folder);
}

// The memo's text area at the size given as "<w>x<h>": the memo is as much
// larger as its frame and its vertical scroll bar take (the rows are narrower
// than the area, so no horizontal one shows).
void SizeLikeTheTable(QPlainTextEdit* memo, const QByteArray& view) {
  const QList<QByteArray> sides = view.split('x');
  if (sides.size() != 2) return;
  const int frame = 2 * memo->frameWidth();
  const int bar = memo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, memo);
  memo->setFixedSize(sides[0].toInt() + frame + bar, sides[1].toInt() + frame);
}

// The text file as the memo's text, the caret after its last line.
void Load(QPlainTextEdit* memo, const QByteArray& path) {
  memo->setPlainText(ReadLines(path).join('\n'));
  memo->moveCursor(QTextCursor::End);
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QMainWindow window;
  auto* memo = new QPlainTextEdit(&window);
  const QByteArray shown = qgetenv("BARE_MEMO_LOAD");
  const QStringList table = ReadLines(qgetenv("BARE_MEMO_TABLE"));
  // An empty memo that never gets a table stays in the default font.
  if (!shown.isEmpty() || !table.isEmpty()) memo->setFont(tovrask::TableFont(false));
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  window.setCentralWidget(memo);
  SizeLikeTheTable(memo, qgetenv("BARE_MEMO_VIEW"));
  if (!shown.isEmpty()) Load(memo, shown);
  const std::string folder = qgetenv("BARE_MEMO_DIR").isEmpty()
                                 ? std::string(".")
                                 : qgetenv("BARE_MEMO_DIR").toStdString();
  window.resize(623, 475);
  tovrask::probe::Watch(
      &window, [&] { AppendAndSave(memo, table, folder); }, memo->viewport());
  window.showMaximized();
  return QApplication::exec();
}
