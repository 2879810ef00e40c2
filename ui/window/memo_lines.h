// A memo's lines as the core sees them: one text block is one line, converted
// to Windows-1251 on the way out and back from it on the way in.
//
// The lines are read out of the document once and kept until the memo's text
// changes again, so the schedule that a run reads in every turn is not
// converted afresh each time; a run that finds the revision unchanged since
// its last turn does not read them at all. A line the adapter replaces itself (the mark of a
// faulty schedule line) is read anew alone: the others stay as read.
//
// An empty document holds no line. A memo that holds exactly one empty line
// looks the same on screen, so the adapter remembers that case itself until the
// memo's text changes again (a schedule of one empty line stays one line).
#pragma once

#include <QObject>
#include <QPlainTextEdit>
#include <optional>

#include "text/lines.h"

namespace tovrask {

class MemoLines : public QObject, public LineList {
  Q_OBJECT
 public:
  explicit MemoLines(QPlainTextEdit* memo);

  int Count() const override;
  std::string Line(int index) const override;
  void Replace(int index, const std::string& text) override;
  void Append(const std::string& text) override;
  void Clear() override;
  // The whole text at once, with the view and the caret that appending the
  // lines one by one leaves. A load, not an edit: none of it can be undone.
  void Assign(const Lines& lines) override;
  // Moves on with every change of the text, the player's own typing included.
  unsigned long long Revision() const override { return revision_; }

  // How often the lines were read out of the whole document.
  int FullReads() const { return fullReads_; }

 private:
  void OnContentsChanged();
  bool DocumentEmpty() const;
  const Lines& ReadLines() const;
  void KeepReadLines(std::optional<Lines> kept, int index, int blocksBefore);

  QPlainTextEdit* memo_;
  bool oneEmptyLine_ = false;           // an empty document that holds one empty line
  bool editing_ = false;                // the adapter itself changes the document
  mutable std::optional<Lines> lines_;  // the document's lines as last read
  mutable int fullReads_ = 0;
  unsigned long long revision_ = 1;
};

}  // namespace tovrask
