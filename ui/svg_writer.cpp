/*
 * Turns painter calls into SVG elements through an XML stream that is open only between `begin`
 * and `end`. The painter's state comes in through `updateState` and is kept in members, from which
 * the drawing methods write their attributes. Elements stand in the order of painting, so what is
 * drawn later lies on top. Two things are held back: joined lines wait in `line_` until
 * `FlushLine`, and a changed clip waits until `FollowClip` runs for the next element. Code that
 * adds an element must therefore flush the line first and then follow the clip.
 */
#include "ui/svg_writer.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QTransform>
#include <QXmlStreamWriter>
#include <climits>
#include <cmath>
#include <optional>

namespace tovrask {

namespace {

const QString kXlink = "http://www.w3.org/1999/xlink";

// A coordinate or length with at most three decimals, as short as it goes.
QString Number(qreal value) {
  if (!std::isfinite(value)) return "0";
  // Three decimals are written first, so there is always a point at which the trimming of zeros
  // stops: 100 gives "100.000", then "100." and at last "100".
  QString text = QString::number(value, 'f', 3);
  while (text.endsWith('0')) text.chop(1);
  if (text.endsWith('.')) text.chop(1);
  // A value such as -0.0001 rounds to "-0.000", which the trimming leaves as "-0".
  return text == "-0" ? "0" : text;
}

QString Point(const QPointF& point) {
  return Number(point.x()) + ',' + Number(point.y());
}

QString Points(const QPolygonF& polygon) {
  QStringList points;
  points.reserve(polygon.size());
  for (const QPointF& point : polygon) points << Point(point);
  return points.join(' ');
}

QString Matrix(const QTransform& t) {
  return "matrix(" + Number(t.m11()) + ' ' + Number(t.m12()) + ' ' + Number(t.m21()) + ' ' +
         Number(t.m22()) + ' ' + Number(t.dx()) + ' ' + Number(t.dy()) + ')';
}

// The outline in SVG path data; a subpath that ends where it began is closed,
// so that its last corner is joined as Qt's stroker joins it.
QString PathData(const QPainterPath& path) {
  QString data;
  QPointF start;
  const int count = path.elementCount();
  for (int i = 0; i < count; ++i) {
    const QPainterPath::Element element = path.elementAt(i);
    const bool endsSubpath = i + 1 == count || path.elementAt(i + 1).isMoveTo();
    switch (element.type) {
      case QPainterPath::MoveToElement:
        start = element;
        data += 'M';
        break;
      case QPainterPath::LineToElement:
        // The outline 0,0 10,0 10,10 0,0 ends in Z in place of its last line, and `continue` skips
        // the point below because Z takes no coordinates. With `i > 1`, a path of one move and one
        // line of no length keeps that line.
        if (endsSubpath && QPointF(element) == start && i > 1) {
          data += 'Z';
          continue;
        }
        data += 'L';
        break;
      // Qt stores a cubic curve as this element with the first control point, then two data
      // elements with the second control point and the end. The letter is written once and the
      // other points follow after spaces, as in "C1,1 2,2 3,3".
      case QPainterPath::CurveToElement:
        data += 'C';
        break;
      case QPainterPath::CurveToDataElement:
        data += ' ';
        break;
    }
    data += Point(element);
  }
  return data;
}

// The one colour a brush gives: a gradient gives its first stop.
QColor BrushColour(const QBrush& brush) {
  if (const QGradient* gradient = brush.gradient()) {
    const QGradientStops stops = gradient->stops();
    return stops.isEmpty() ? QColor(Qt::black) : stops.first().second;
  }
  return brush.color();
}

// Characters XML 1.0 cannot hold (controls but tab and line breaks) are left out.
QString XmlText(const QString& text) {
  QString clean;
  clean.reserve(text.size());
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF) continue;
    clean += c;
  }
  return clean;
}

// The family Qt really draws with comes first, and the one asked for follows only if it differs by
// more than case. If "Foo" is shown as Liberation Sans, the list is 'Liberation Sans', 'Foo',
// sans-serif. The generic name serves a viewer that has neither.
QString FontFamilies(const QFont& font) {
  const QString shown = QFontInfo(font).family();
  QStringList families{"'" + shown + "'"};
  if (font.family().compare(shown, Qt::CaseInsensitive) != 0) families << "'" + font.family() + "'";
  families << (QFontInfo(font).fixedPitch() ? "monospace" : "sans-serif");
  return families.join(", ");
}

}  // namespace

class SvgPaintEngine : public QPaintEngine {
 public:
  SvgPaintEngine(QSize size, const QString& title);

  bool begin(QPaintDevice* device) override;
  bool end() override;
  void updateState(const QPaintEngineState& state) override;
  void drawPath(const QPainterPath& path) override;
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
  void drawLines(const QLineF* lines, int count) override;
  void drawRects(const QRectF* rects, int count) override;
  void drawEllipse(const QRectF& rect) override;
  void drawTextItem(const QPointF& position, const QTextItem& item) override;
  void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override;
  void drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                 Qt::ImageConversionFlags flags) override;
  using QPaintEngine::drawEllipse;
  using QPaintEngine::drawLines;
  using QPaintEngine::drawPolygon;
  using QPaintEngine::drawRects;
  Type type() const override { return QPaintEngine::User; }

  const QByteArray& Document() const { return document_; }

 private:
  static constexpr PaintEngineFeatures kFeatures =
      AllFeatures & ~(PatternBrush | PerspectiveTransform | ConicalGradientFill | PorterDuff |
                      BlendModes | RasterOpModes);

  void FollowClip();
  // Where the painter's coordinates land in the picture. Without
  // antialiasing Qt draws an odd-width line to the right of and below its
  // mathematical place, so such a line moves by half a pixel.
  QTransform Placement() const;
  void FlushLine();
  void WriteStroke();
  void WriteNoFill() { xml_->writeAttribute("fill", "none"); }
  void WriteFill(Qt::FillRule rule);
  void WriteOpacity(const char* attribute, qreal alpha);
  void WriteEdges();
  // Where an element drawn at `at` in the painter's coordinates stands: the
  // point in the picture, or a transform attribute when it turns or scales.
  void WritePlace(const char* x, const char* y, const QPointF& at);
  // One factor for pen widths, taken from the change in area: scaling by 4 across and 1 down gives
  // 2, and a plain turn gives 1.
  qreal Scale() const { return std::sqrt(std::abs(transform_.determinant())); }

  QSize size_;
  QString title_;
  QByteArray document_;
  // Writes straight into `document_`; null before `begin` and after `end`, so the drawing methods
  // need an active painter.
  std::unique_ptr<QXmlStreamWriter> xml_;
  int dpiY_ = 96;
  QPen pen_;
  QBrush brush_;
  QTransform transform_;
  qreal opacity_ = 1;
  bool antialiased_ = false;
  bool clipDirty_ = true;
  std::optional<QPainterPath> clip_;  // in the picture's pixels; a group is open while set
  QList<std::pair<QPainterPath, QString>> clipIds_;
  // Lines drawn one after another, each from where the last one ended, in
  // the same pen: written as one polyline.
  QPolygonF line_;
};

SvgPaintEngine::SvgPaintEngine(QSize size, const QString& title)
    : QPaintEngine(kFeatures), size_(size), title_(title) {}

// Starts a fresh document, so a second painter on the same device replaces what the first one
// wrote. The clip ids go too, since they name definitions in the old text, and the dirty flag
// makes the first element ask for the painter's clip.
bool SvgPaintEngine::begin(QPaintDevice* device) {
  dpiY_ = device->logicalDpiY();
  document_.clear();
  xml_ = std::make_unique<QXmlStreamWriter>(&document_);
  xml_->setAutoFormatting(true);
  xml_->writeStartDocument();
  xml_->writeStartElement("svg");
  xml_->writeDefaultNamespace("http://www.w3.org/2000/svg");
  xml_->writeNamespace(kXlink, "xlink");
  xml_->writeAttribute("version", "1.1");
  xml_->writeAttribute("width", QString::number(size_.width()));
  xml_->writeAttribute("height", QString::number(size_.height()));
  xml_->writeAttribute("viewBox", QString("0 0 %1 %2").arg(size_.width()).arg(size_.height()));
  xml_->writeTextElement("title", XmlText(title_));
  clip_.reset();
  clipIds_.clear();
  clipDirty_ = true;
  return true;
}

bool SvgPaintEngine::end() {
  // The pending line belongs inside the open clip group, so it is written before the group closes,
  // and the group closes before the root element.
  FlushLine();
  if (clip_) xml_->writeEndElement();
  clip_.reset();
  xml_->writeEndElement();
  xml_->writeEndDocument();
  xml_.reset();
  return true;
}

void SvgPaintEngine::updateState(const QPaintEngineState& state) {
  // The pending line was drawn with the old pen, opacity and antialiasing, so it must be written
  // before these are replaced.
  FlushLine();
  const DirtyFlags dirty = state.state();
  if (dirty & DirtyPen) pen_ = state.pen();
  if (dirty & DirtyBrush) brush_ = state.brush();
  if (dirty & DirtyTransform) transform_ = state.transform();
  if (dirty & DirtyOpacity) opacity_ = state.opacity();
  if (dirty & DirtyHints) antialiased_ = state.renderHints().testFlag(QPainter::Antialiasing);
  if (dirty & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) clipDirty_ = true;
}

// Once the clip has changed, the next element goes into a group clipped to
// the painter's clip as it is then, in the picture's pixels.
void SvgPaintEngine::FollowClip() {
  if (!clipDirty_) return;
  clipDirty_ = false;
  std::optional<QPainterPath> clip;
  if (painter()->hasClipping()) clip = painter()->combinedTransform().map(painter()->clipPath());
  // Several clip changes with nothing drawn between them cost no output, and if they end in the
  // same clip the open group simply goes on.
  if (clip == clip_) return;
  if (clip_) xml_->writeEndElement();
  clip_ = clip;
  if (!clip_) return;
  QString id;
  for (const auto& [path, known] : clipIds_)
    if (path == *clip_) id = known;
  // A clip is defined once, as clip1, clip2 and so on. When the painter returns to the first path
  // after the second, a new group opens that refers to clip1 again.
  if (id.isEmpty()) {
    id = "clip" + QString::number(clipIds_.size() + 1);
    clipIds_.append({*clip_, id});
    xml_->writeStartElement("clipPath");
    xml_->writeAttribute("id", id);
    xml_->writeEmptyElement("path");
    xml_->writeAttribute("d", PathData(*clip_));
    if (clip_->fillRule() == Qt::OddEvenFill) xml_->writeAttribute("clip-rule", "evenodd");
    xml_->writeEndElement();
  }
  xml_->writeStartElement("g");
  xml_->writeAttribute("clip-path", "url(#" + id + ")");
}

QTransform SvgPaintEngine::Placement() const {
  if (antialiased_ || pen_.style() == Qt::NoPen) return transform_;
  // Width 0 is Qt's one-pixel line, and a cosmetic pen ignores the scale. Width 1.5 at scale 2
  // gives 3, which is odd, so the line moves; width 1 at scale 2 gives 2 and stays. `WriteStroke`
  // works out the same width, and the two must agree.
  const qreal width =
      (pen_.widthF() == 0 ? 1.0 : pen_.widthF()) * (pen_.isCosmetic() ? 1.0 : Scale());
  if (std::lround(width) % 2 == 0) return transform_;
  // The shift comes after the transform, so it is half a pixel of the picture at whatever scale.
  return transform_ * QTransform::fromTranslate(0.5, 0.5);
}

// Does nothing when no line is pending, so it can be called ahead of other elements without a
// check. It leaves the clip alone, because `drawLines` has followed it before adding points.
void SvgPaintEngine::FlushLine() {
  if (line_.isEmpty()) return;
  if (line_.size() == 2) {
    xml_->writeEmptyElement("line");
    xml_->writeAttribute("x1", Number(line_[0].x()));
    xml_->writeAttribute("y1", Number(line_[0].y()));
    xml_->writeAttribute("x2", Number(line_[1].x()));
    xml_->writeAttribute("y2", Number(line_[1].y()));
  } else {
    xml_->writeEmptyElement("polyline");
    xml_->writeAttribute("points", Points(line_));
    // SVG fills a polyline with black unless told otherwise; a line element has no inside to fill.
    WriteNoFill();
  }
  WriteStroke();
  WriteEdges();
  line_.clear();
}

void SvgPaintEngine::WriteOpacity(const char* attribute, qreal alpha) {
  // A colour's alpha of 0.5 under a painter opacity of 0.5 gives 0.25. A product of 1 is what SVG
  // assumes anyway and is left out.
  const qreal opacity = alpha * opacity_;
  if (opacity < 1) xml_->writeAttribute(attribute, Number(opacity));
}

void SvgPaintEngine::WriteStroke() {
  if (pen_.style() == Qt::NoPen || pen_.brush().style() == Qt::NoBrush) {
    xml_->writeAttribute("stroke", "none");
    return;
  }
  const QColor colour = BrushColour(pen_.brush());
  xml_->writeAttribute("stroke", colour.name(QColor::HexRgb));
  WriteOpacity("stroke-opacity", colour.alphaF());
  // A cosmetic pen keeps its width in pixels; the dashes count in widths.
  const qreal width =
      (pen_.widthF() == 0 ? 1.0 : pen_.widthF()) * (pen_.isCosmetic() ? 1.0 : Scale());
  xml_->writeAttribute("stroke-width", Number(width));
  if (pen_.style() != Qt::SolidLine) {
    QStringList dashes;
    // SVG counts dashes in its own units, so the pattern 4, 2 with a width of 2 becomes "8,4".
    for (qreal dash : pen_.dashPattern()) dashes << Number(dash * width);
    xml_->writeAttribute("stroke-dasharray", dashes.join(','));
    if (pen_.dashOffset() != 0)
      xml_->writeAttribute("stroke-dashoffset", Number(pen_.dashOffset() * width));
  }
  switch (pen_.capStyle()) {
    case Qt::FlatCap:
      xml_->writeAttribute("stroke-linecap", "butt");
      break;
    case Qt::RoundCap:
      xml_->writeAttribute("stroke-linecap", "round");
      break;
    default:
      xml_->writeAttribute("stroke-linecap", "square");
  }
  switch (pen_.joinStyle()) {
    case Qt::RoundJoin:
      xml_->writeAttribute("stroke-linejoin", "round");
      break;
    case Qt::MiterJoin:  // Qt measures the limit from the middle of the line
      xml_->writeAttribute("stroke-linejoin", "miter");
      // SVG measures the whole miter from the inner corner to the tip, so Qt's limit of 2 becomes
      // 4. SVG allows no limit below 1.
      xml_->writeAttribute("stroke-miterlimit", Number(std::max(1.0, 2 * pen_.miterLimit())));
      break;
    case Qt::SvgMiterJoin:
      xml_->writeAttribute("stroke-linejoin", "miter");
      xml_->writeAttribute("stroke-miterlimit", Number(std::max(1.0, pen_.miterLimit())));
      break;
    default:
      xml_->writeAttribute("stroke-linejoin", "bevel");
  }
}

void SvgPaintEngine::WriteFill(Qt::FillRule rule) {
  if (brush_.style() == Qt::NoBrush) {
    WriteNoFill();
    return;
  }
  const QColor colour = BrushColour(brush_);
  xml_->writeAttribute("fill", colour.name(QColor::HexRgb));
  WriteOpacity("fill-opacity", colour.alphaF());
  if (rule == Qt::OddEvenFill) xml_->writeAttribute("fill-rule", "evenodd");
}

void SvgPaintEngine::WriteEdges() {
  if (!antialiased_) xml_->writeAttribute("shape-rendering", "crispEdges");
}

void SvgPaintEngine::WritePlace(const char* x, const char* y, const QPointF& at) {
  // A plain shift is folded into the coordinates: shifted by 10,20, the point 5,5 is written as
  // 15,25. Otherwise the point stays in the painter's coordinates and the matrix acts on the whole
  // element. In both cases the callers can write sizes, font size and text length unscaled.
  if (transform_.type() <= QTransform::TxTranslate) {
    const QPointF mapped = transform_.map(at);
    xml_->writeAttribute(x, Number(mapped.x()));
    xml_->writeAttribute(y, Number(mapped.y()));
    return;
  }
  xml_->writeAttribute(x, Number(at.x()));
  xml_->writeAttribute(y, Number(at.y()));
  xml_->writeAttribute("transform", Matrix(transform_));
}

void SvgPaintEngine::drawPath(const QPainterPath& path) {
  if (path.isEmpty()) return;
  FlushLine();
  FollowClip();
  xml_->writeEmptyElement("path");
  // The points are mapped to pixels here and no transform attribute is written, which is why
  // `WriteStroke` has to scale the pen's width itself.
  xml_->writeAttribute("d", PathData(Placement().map(path)));
  WriteFill(path.fillRule());
  WriteStroke();
  WriteEdges();
}

void SvgPaintEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) {
  if (count <= 0) return;
  FlushLine();
  FollowClip();
  const QPolygonF polygon = Placement().map(QPolygonF(QList<QPointF>(points, points + count)));
  xml_->writeEmptyElement(mode == PolylineMode ? "polyline" : "polygon");
  xml_->writeAttribute("points", Points(polygon));
  if (mode == PolylineMode)
    WriteNoFill();
  else
    WriteFill(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
  WriteStroke();
  WriteEdges();
}

void SvgPaintEngine::drawLines(const QLineF* lines, int count) {
  // No flush is needed before this: a clip change comes through `updateState`, which has already
  // flushed, so a line still pending has the same clip.
  FollowClip();
  const QTransform placement = Placement();
  for (int i = 0; i < count; ++i) {
    const QLineF line = placement.map(lines[i]);
    // Lines from 0,0 to 10,0 and from 10,0 to 10,10 become one polyline of three points. A line
    // that starts elsewhere writes out the pending one and begins anew. The last line stays
    // pending, so that a later call can continue it.
    if (line_.isEmpty() || line_.last() != line.p1()) {
      FlushLine();
      line_ << line.p1();
    }
    line_ << line.p2();
  }
}

void SvgPaintEngine::drawRects(const QRectF* rects, int count) {
  // A rect element has sides along the axes only, so a turned or sheared rectangle goes out as a
  // polygon; `drawPolygon` does the flushing and clipping for it.
  if (transform_.type() > QTransform::TxScale) {
    for (int i = 0; i < count; ++i) {
      const QPolygonF corners(rects[i]);
      drawPolygon(corners.constData(), 4, OddEvenMode);  // without the closing corner
    }
    return;
  }
  FlushLine();
  FollowClip();
  for (int i = 0; i < count; ++i) {
    // SVG takes no negative sizes: a rectangle at x 10 with width -4 becomes one at x 6 with width
    // 4.
    const QRectF rect = Placement().mapRect(rects[i].normalized());
    xml_->writeEmptyElement("rect");
    xml_->writeAttribute("x", Number(rect.x()));
    xml_->writeAttribute("y", Number(rect.y()));
    xml_->writeAttribute("width", Number(rect.width()));
    xml_->writeAttribute("height", Number(rect.height()));
    WriteFill(Qt::OddEvenFill);
    WriteStroke();
    WriteEdges();
  }
}

void SvgPaintEngine::drawEllipse(const QRectF& rect) {
  // An ellipse element has radii along the axes only, so a turned or sheared one is written as
  // curves.
  if (transform_.type() > QTransform::TxScale) {
    QPainterPath path;
    path.addEllipse(rect);
    drawPath(path);
    return;
  }
  FlushLine();
  FollowClip();
  const QRectF mapped = Placement().mapRect(rect.normalized());
  xml_->writeEmptyElement("ellipse");
  xml_->writeAttribute("cx", Number(mapped.center().x()));
  xml_->writeAttribute("cy", Number(mapped.center().y()));
  xml_->writeAttribute("rx", Number(mapped.width() / 2));
  xml_->writeAttribute("ry", Number(mapped.height() / 2));
  WriteFill(Qt::OddEvenFill);
  WriteStroke();
  WriteEdges();
}

// A text run at its baseline's start, in its font and the pen's colour; its
// width is the one Qt laid it out with, so that a viewer with other fonts
// keeps it in its place.
void SvgPaintEngine::drawTextItem(const QPointF& position, const QTextItem& item) {
  const QString text = XmlText(item.text());
  // Text takes its colour from the pen, so without a pen there is nothing to show. Runs of blanks
  // are skipped too.
  if (text.trimmed().isEmpty() || pen_.style() == Qt::NoPen) return;
  FlushLine();
  FollowClip();
  const QFont font = item.font();
  // `pixelSize()` is -1 for a font set in points, which are then converted: 9 points at 96 dpi are
  // 12 pixels.
  const qreal pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpiY_ / 72.0;
  xml_->writeStartElement("text");
  // Without this SVG folds repeated and leading spaces, and the remaining letters would be
  // stretched to fill `textLength`.
  xml_->writeAttribute("xml:space", "preserve");
  WritePlace("x", "y", position);
  xml_->writeAttribute("font-family", FontFamilies(font));
  xml_->writeAttribute("font-size", Number(pixels));
  if (font.weight() != QFont::Normal)
    xml_->writeAttribute("font-weight", QString::number(font.weight()));
  if (font.style() != QFont::StyleNormal) xml_->writeAttribute("font-style", "italic");
  if (font.underline()) xml_->writeAttribute("text-decoration", "underline");
  if (item.width() > 0) {
    xml_->writeAttribute("textLength", Number(item.width()));
    xml_->writeAttribute("lengthAdjust", "spacingAndGlyphs");
  }
  const QColor colour = BrushColour(pen_.brush());
  xml_->writeAttribute("fill", colour.name(QColor::HexRgb));
  WriteOpacity("fill-opacity", colour.alphaF());
  xml_->writeCharacters(text);
  xml_->writeEndElement();
}

void SvgPaintEngine::drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) {
  drawImage(target, pixmap.toImage(), source, Qt::AutoColor);
}

// The picture's pixels as a PNG inside the file, stretched over the target.
void SvgPaintEngine::drawImage(const QRectF& target, const QImage& image, const QRectF& source,
                               Qt::ImageConversionFlags) {
  // The source grows outward to whole pixels: a span from 0.5 to 2.5 takes columns 0 to 2. If that
  // is the whole image, no part is cut out.
  const QRect part = source.toAlignedRect();
  const QImage shown = part == image.rect() ? image : image.copy(part);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // Encoding comes before any output, so a null image or a failed save leaves no half-written
  // element and does not break the pending line.
  if (shown.isNull() || !shown.save(&buffer, "PNG")) return;
  FlushLine();
  FollowClip();
  xml_->writeEmptyElement("image");
  WritePlace("x", "y", target.topLeft());
  xml_->writeAttribute("width", Number(target.width()));
  xml_->writeAttribute("height", Number(target.height()));
  xml_->writeAttribute("preserveAspectRatio", "none");
  // Carries only the painter's opacity; the image's own alpha is in the PNG.
  WriteOpacity("opacity", 1.0);
  xml_->writeAttribute(kXlink, "href",
                       "data:image/png;base64," + QString::fromLatin1(png.toBase64()));
}

SvgWriter::SvgWriter(QSize size, int dpiX, int dpiY, const QString& title)
    : size_(size),
      dpiX_(dpiX),
      dpiY_(dpiY),
      engine_(std::make_unique<SvgPaintEngine>(size, title)) {}

// Defined here because the header only declares `SvgPaintEngine`, and `unique_ptr` needs the full
// class to delete it.
SvgWriter::~SvgWriter() = default;

QPaintEngine* SvgWriter::paintEngine() const {
  return engine_.get();
}

QByteArray SvgWriter::Document() const {
  return engine_->Document();
}

int SvgWriter::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth:
      return size_.width();
    case PdmHeight:
      return size_.height();
    case PdmWidthMM:
      // Millimetres follow from pixels and dpi: 960 pixels at 96 dpi are 10 inches, or 254 mm.
      return qRound(size_.width() * 25.4 / dpiX_);
    case PdmHeightMM:
      return qRound(size_.height() * 25.4 / dpiY_);
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX:
      return dpiX_;
    case PdmDpiY:
    case PdmPhysicalDpiY:
      return dpiY_;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return qRound(devicePixelRatioFScale());
    default:
      return QPaintDevice::metric(metric);
  }
}

}  // namespace tovrask
