#include "ui/window/memo_lines.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <stdexcept>

#include "ui/common/cp1251_input.h"

namespace tovrask {

namespace {

// Marks the adapter's own changes so that they are not taken for the user's;
// each one is a new revision of the lines, even one that leaves the document
// as it was (the one empty line comes or goes).
class EditingScope {
 public:
  EditingScope(bool& flag, unsigned long long& revision)
      : flag_(flag), old_(flag), revision_(revision) {
    flag_ = true;
  }
  ~EditingScope() {
    flag_ = old_;
    ++revision_;
  }
  EditingScope(const EditingScope&) = delete;
  EditingScope& operator=(const EditingScope&) = delete;

 private:
  bool& flag_;
  bool old_;
  unsigned long long& revision_;
};

// A load is not an edit: nothing it puts in the memo can be undone, so an
// undo right after it never takes a loaded line (say the schedule's last
// order) away. The history of the replaced text goes with it.
class UndoPause {
 public:
  explicit UndoPause(QTextDocument* document) : document_(document) {
    document_->setUndoRedoEnabled(false);
  }
  ~UndoPause() { document_->setUndoRedoEnabled(true); }
  UndoPause(const UndoPause&) = delete;
  UndoPause& operator=(const UndoPause&) = delete;

 private:
  QTextDocument* document_;
};

}  // namespace

MemoLines::MemoLines(QPlainTextEdit* memo) : QObject(memo), memo_(memo) {
  connect(memo_->document(), &QTextDocument::contentsChanged, this, &MemoLines::OnContentsChanged);
}

void MemoLines::OnContentsChanged() {
  ++revision_;
  lines_.reset();
  if (!editing_) oneEmptyLine_ = false;
}

const Lines& MemoLines::ReadLines() const {
  if (!lines_) {
    ++fullReads_;
    lines_.emplace();
    if (!DocumentEmpty()) {
      const QTextDocument* document = memo_->document();
      for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        lines_->push_back(ToCp1251Lossy(block.text()));
    }
  }
  return *lines_;
}

bool MemoLines::DocumentEmpty() const {
  return memo_->document()->isEmpty();
}

int MemoLines::Count() const {
  if (DocumentEmpty()) return oneEmptyLine_ ? 1 : 0;
  return memo_->document()->blockCount();
}

std::string MemoLines::Line(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("memo line");
  if (DocumentEmpty()) return {};  // the one empty line
  return ReadLines()[static_cast<std::size_t>(index)];
}

// A mark replaces one line: the other lines read before stay as they were, so
// the next line of the scan is not read out of the document afresh.
void MemoLines::Replace(int index, const std::string& text) {
  if (index < 0 || index >= Count()) throw std::out_of_range("memo line");
  EditingScope scope(editing_, revision_);
  std::optional<Lines> kept = std::move(lines_);
  const int blocks = memo_->document()->blockCount();
  QTextCursor cursor(memo_->document()->findBlockByNumber(index));
  // Inside an edit block the cursor leaves its screen position unmeasured:
  // otherwise every mark would lay out its line to place a cursor that is
  // thrown away at once.
  cursor.beginEditBlock();
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(FromCp1251(text));
  cursor.endEditBlock();
  if (!text.empty()) oneEmptyLine_ = false;
  KeepReadLines(std::move(kept), index, blocks);
}

// The lines read before a replacement, with the replaced one read anew; only
// when the replacement stayed one line (a text with line breaks splits it).
void MemoLines::KeepReadLines(std::optional<Lines> kept, int index, int blocksBefore) {
  const QTextDocument* document = memo_->document();
  if (!kept || DocumentEmpty() || document->blockCount() != blocksBefore) return;
  (*kept)[static_cast<std::size_t>(index)] =
      ToCp1251Lossy(document->findBlockByNumber(index).text());
  lines_ = std::move(kept);
}

void MemoLines::Append(const std::string& text) {
  EditingScope scope(editing_, revision_);
  const int before = Count();
  if (before == 0) {
    QTextCursor(memo_->document()).insertText(FromCp1251(text));
  } else if (DocumentEmpty()) {
    // The one empty line gets a second line after it.
    QTextCursor cursor(memo_->document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertText(FromCp1251(text));
  } else {
    memo_->appendPlainText(FromCp1251(text));  // keeps a view at the bottom following the rows
  }
  oneEmptyLine_ = before == 0 && text.empty();
}

void MemoLines::Assign(const Lines& lines) {
  QTextDocument* document = memo_->document();
  UndoPause pause(document);
  if (lines.size() < 2) {
    LineList::Assign(lines);
    return;
  }
  EditingScope scope(editing_, revision_);
  QString text;
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += FromCp1251(lines[i]);
  }
  // The document takes the text directly: the memo's own setPlainText would
  // then select the whole text to give it the memo's plain format, which it
  // already has.
  document->setPlainText(text);
  document->setModified(false);
  oneEmptyLine_ = lines.size() == 2 && lines.front().empty();
  // The last line is appended as lines always were, so a hidden memo still
  // brings its caret into view when it is first shown.
  Append(lines.back());
  // The caret ends after the last line, as each appended line pushed it on; a
  // memo on screen followed the rows down, at its left edge.
  QTextCursor end(memo_->document());
  end.movePosition(QTextCursor::End);
  memo_->setTextCursor(end);
  memo_->horizontalScrollBar()->setValue(0);
  QScrollBar* rows = memo_->verticalScrollBar();
  rows->setValue(memo_->isVisible() ? rows->maximum() : 0);
}

void MemoLines::Clear() {
  EditingScope scope(editing_, revision_);
  memo_->clear();
  oneEmptyLine_ = false;
}

}  // namespace tovrask
