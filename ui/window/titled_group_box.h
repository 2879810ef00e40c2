// The window's group boxes: a QGroupBox that keeps its minimum size hint.
//
// Qt asks a group box for its minimum size hint each time a layout above it
// refreshes, and QGroupBox measures its title text anew on every call: about
// a hundred text measurements while the window is first laid out. This box
// asks QGroupBox once for each combination of what the hint depends on (the
// title, the font and the screen's dots per inch, the check box, the flat
// frame, the style and the minimum size of the contents) and gives the same answer until one of
// them changes.
#pragma once

#include <QFont>
#include <QGroupBox>
#include <QSize>
#include <QString>

class QStyle;

namespace tovrask {

class TitledGroupBox : public QGroupBox {
 public:
  explicit TitledGroupBox(const QString& title, QWidget* parent = nullptr);

  QSize minimumSizeHint() const override;

 private:
  struct HintInputs {
    QString title;
    QFont font;
    int dotsPerInch = 0;
    bool checkable = false;
    bool flat = false;
    const QStyle* style = nullptr;
    QSize contents;
    bool operator==(const HintInputs& other) const = default;
  };
  HintInputs Inputs() const;

  mutable bool known_ = false;
  mutable HintInputs inputs_;
  mutable QSize hint_;
};

}  // namespace tovrask
