#include "ui/platform/table_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace tovrask {

namespace {

// A face as the table asks for it: fixed pitch, 17 pixels. The table's texts
// are digits, bars and the Windows-1251 letters, which need no shaping: their
// glyphs stand one after another at the face's fixed pitch, so the table is
// laid out from the face's character map (the same pixels, at a fraction of
// the cost of each row's pass through the shaper).
QFont AsTableFace(QFont font) {
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(17);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

// The table's fixed-pitch face at its 17 pixels, chosen once for the run. The
// pitch is checked on the very font the table then uses, so that the check's
// font engine is the one the table draws with, not one more loaded beside it.
QFont ChooseTableFont() {
  QFont font;
  const QStringList installed = QFontDatabase::families();
  for (const char* family : {"Liberation Mono", "DejaVu Sans Mono"}) {
    if (installed.contains(family)) {
      font = QFont(family);
      break;
    }
  }
  font = AsTableFace(font);
  if (!QFontInfo(font).fixedPitch())
    font = AsTableFace(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  return font;
}

}  // namespace

QFont TableFont(bool bold) {
  static const QFont chosen = ChooseTableFont();
  QFont font = chosen;
  font.setBold(bold);
  return font;
}

}  // namespace tovrask
