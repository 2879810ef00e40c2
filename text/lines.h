// A list of text lines that its owner keeps: the window's memos (the schedule,
// the result table, the report buffer) or a plain vector in the core and the
// command line. The schedule scan reads and replaces lines through it, the
// calculation run clears and appends the window's live table through it, and
// the window loads whole memos through it; a saved variant (and the files)
// hold plain Lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace tovrask {

using Lines = std::vector<std::string>;

class LineList {
 public:
  virtual ~LineList() = default;
  virtual int Count() const = 0;
  virtual std::string Line(int index) const = 0;  // 0-based
  virtual void Replace(int index, const std::string& text) = 0;
  virtual void Append(const std::string& text) = 0;
  virtual void Clear() = 0;
  // A number that changes whenever a line is replaced, appended or cleared, so
  // a reader can tell that nothing changed since it last looked; 0 when the
  // list cannot tell (the reader then compares the lines themselves).
  virtual unsigned long long Revision() const { return 0; }

  Lines All() const {
    Lines out;
    for (int i = 0; i < Count(); ++i) out.push_back(Line(i));
    return out;
  }
  // Replaces every line; a list may do it in one step.
  virtual void Assign(const Lines& lines) {
    Clear();
    for (const auto& l : lines) Append(l);
  }
};

class VectorLines : public LineList {
 public:
  VectorLines() = default;
  explicit VectorLines(Lines lines) : lines_(std::move(lines)) {}
  VectorLines(const VectorLines&) = default;
  VectorLines(VectorLines&&) = default;
  // New lines in the same list: its revision moves on, never back.
  VectorLines& operator=(const VectorLines& other) {
    lines_ = other.lines_;
    ++revision_;
    return *this;
  }
  VectorLines& operator=(VectorLines&& other) {
    lines_ = std::move(other.lines_);
    ++revision_;
    return *this;
  }
  int Count() const override { return static_cast<int>(lines_.size()); }
  std::string Line(int index) const override { return lines_.at(index); }
  void Replace(int index, const std::string& text) override {
    lines_.at(index) = text;
    ++revision_;
  }
  void Append(const std::string& text) override {
    lines_.push_back(text);
    ++revision_;
  }
  void Clear() override {
    lines_.clear();
    ++revision_;
  }
  unsigned long long Revision() const override { return revision_; }
  const Lines& lines() const { return lines_; }

 private:
  Lines lines_;
  unsigned long long revision_ = 1;
};

}  // namespace tovrask
