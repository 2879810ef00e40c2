#include "ui/platform/window_style.h"

#include <qdrawutil.h>

#include <QGroupBox>
#include <QGuiApplication>
#include <QStyleOption>

#include "ui/platform/pictures.h"

namespace tovrask {

namespace {

constexpr int kGroupBoxTopMargin = 3;  // Fusion's space above a group box's frame
const QMargins kFrameBorder(6, 6, 6, 6);

}  // namespace

WindowStyle::WindowStyle() {
  fusion_ = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
  if (fusion_) {
    groupBoxFrame_ = Picture("fusion_groupbox");
    extensionArrow_ = PictureIcon("toolbar_extension");
  }
  fusion_ = !groupBoxFrame_.isNull() && !extensionArrow_.isNull();
}

// Fusion's group box frame: the frame image stretched around the box, below
// the title's line when the box has a title or a check box.
void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
  if (element != PE_FrameGroupBox || !fusion_) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  int topMargin = kGroupBoxTopMargin;
  const auto* box = qobject_cast<const QGroupBox*>(widget);
  if (!box || box->isCheckable() || !box->title().isEmpty()) {
    topMargin +=
        qMax(proxy()->pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height());
  }
  qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), kFrameBorder,
                    groupBoxFrame_);
}

// Fusion's arrow for a left-to-right extension button.
QIcon WindowStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                const QWidget* widget) const {
  const bool rightToLeft =
      option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
  if (icon == SP_ToolBarHorizontalExtensionButton && fusion_ && !rightToLeft)
    return extensionArrow_;
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace tovrask
