#include "ui/memo_lines.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <stdexcept>

#include "ui/cp1251_input.h"

namespace tovrask {

namespace {

// Marks the adapter's own changes so that they are not taken for the user's.
class EditingScope {
 public:
  explicit EditingScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~EditingScope() { flag_ = old_; }

 private:
  bool& flag_;
  bool old_;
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
  lines_.reset();
  if (!editing_) oneEmptyLine_ = false;
}

const Lines& MemoLines::ReadLines() const {
  if (!lines_) {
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

void MemoLines::Replace(int index, const std::string& text) {
  if (index < 0 || index >= Count()) throw std::out_of_range("memo line");
  EditingScope scope(editing_);
  QTextCursor cursor(memo_->document()->findBlockByNumber(index));
  cursor.movePosition(QTextCursor::StartOfBlock);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  cursor.insertText(FromCp1251(text));
  if (!text.empty()) oneEmptyLine_ = false;
}

void MemoLines::Append(const std::string& text) {
  EditingScope scope(editing_);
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
  EditingScope scope(editing_);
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
  EditingScope scope(editing_);
  memo_->clear();
  oneEmptyLine_ = false;
}

}  // namespace tovrask
