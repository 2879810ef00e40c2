// The SVG writer on its own: what a painter draws on it comes back, read as
// XML, as elements in their place with their pen, brush, font and clip.
#include "ui/svg_writer.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>
#include <vector>

#include "qt_printers.h"
#include "svg_reading.h"

namespace tovrask::testing {
namespace {

using Attributes = std::vector<std::pair<QString, QString>>;  // an empty value: left out

// What `draw` paints on a 200 by 100 picture at 96 dots per inch.
SvgDocument Drawn(const std::function<void(QPainter&)>& draw, bool antialiased = true) {
  // The painter lives between the writer and the reading, since a QPaintDevice must outlive the
  // painter that works on it.
  SvgWriter writer(QSize(200, 100), 96, 96, "picture");
  QPainter painter(&writer);
  painter.setRenderHint(QPainter::Antialiasing, antialiased);
  draw(painter);
  // Ending the painter runs the paint engine's own end step, so the document is asked for only
  // once the drawing is finished.
  painter.end();
  const SvgDocument document = ReadSvg(writer.Document());
  // This is an EXPECT because GoogleTest's ASSERT macros return without a value and so do not fit
  // a function that returns a document. After malformed XML the caller therefore goes on with
  // whatever elements were read before the fault.
  EXPECT_TRUE(document.error.isEmpty()) << document.error.toStdString();
  return document;
}

// Attributes taken over from enclosing groups count as the element's own here, because ReadSvg
// merges them. An expected empty value therefore also fails when a group around the element sets
// that attribute. Attributes that are not listed are not checked.
void ExpectAttributes(const SvgElement& element, const Attributes& expected) {
  for (const auto& [name, value] : expected) {
    if (value.isEmpty())
      EXPECT_FALSE(element.attributes.contains(name)) << name.toStdString();
    else
      EXPECT_EQ(element.Attribute(name), value) << name.toStdString();
  }
}

TEST(SvgWriterTest, TheDocumentIsSvgOfThePicturesSizeWithItsTitle) {
  // The title needs escaping for its angle brackets and ampersand. It also holds the control
  // character 1, which XML 1.0 does not allow even when escaped, so it has to be dropped for the
  // document to parse. The hex escape stops before "more" because m is no hex digit.
  SvgWriter writer(QSize(320, 240), 96, 96, "Growth <chart> & \x01more");
  EXPECT_EQ(writer.width(), 320);
  EXPECT_EQ(writer.logicalDpiY(), 96);
  // A painter that begins and ends without drawing leaves a picture whose frame and title can be
  // checked alone.
  QPainter(&writer).end();
  const QByteArray bytes = writer.Document();
  EXPECT_TRUE(bytes.startsWith("<?xml")) << bytes.left(40).toStdString();
  const SvgDocument document = ReadSvg(bytes);
  ASSERT_TRUE(document.error.isEmpty()) << document.error.toStdString();
  EXPECT_EQ(document.root["version"], "1.1");
  // ReadSvg replaces the root's width and height by the last two numbers of the viewBox, so these
  // two checks hold whatever unit the written width has.
  EXPECT_EQ(document.root["width"], "320");
  EXPECT_EQ(document.root["height"], "240");
  EXPECT_EQ(document.root["viewBox"], "0 0 320 240");
  ASSERT_EQ(document.Named("title").size(), 1u);
  EXPECT_EQ(document.Named("title")[0]->text, "Growth <chart> & more");
}

// One row of the table below. Its `draw` runs on a fresh picture and has to leave exactly one
// element, which is then compared by name and by the listed attributes; `what` names the row in a
// failure message.
struct ShapeCase {
  const char* what;
  std::function<void(QPainter&)> draw;
  QString element;
  Attributes attributes;
};

TEST(SvgWriterTest, ShapesKeepTheirPlacePenAndBrush) {
  const ShapeCase cases[] = {
      {"a filled rectangle",
       [](QPainter& p) {
         p.setPen(QPen(QColor(10, 20, 30), 3, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
         // The alpha is written apart from the colour: 51 of 255 is the opacity 0.2, and the red
         // of 200 is c8 in hexadecimal.
         p.setBrush(QColor(200, 0, 0, 51));
         p.drawRect(QRectF(10, 20, 30, 40));
       },
       "rect",
       {{"x", "10"},
        {"y", "20"},
        {"width", "30"},
        {"height", "40"},
        {"fill", "#c80000"},
        {"fill-opacity", "0.2"},
        {"stroke", "#0a141e"},
        {"stroke-width", "3"},
        {"stroke-linecap", "butt"},
        {"stroke-linejoin", "miter"},
        {"stroke-dasharray", ""}}},
      {"an ellipse under a transform, its pen scaled with it",
       [](QPainter& p) {
         // The scale applies before the shift, so x becomes 2x + 5. The rectangle 0,0 10x20 lands
         // at 5,5 with the size 20x40, which gives the centre 15,25, the radii 10 and 20, and a
         // pen of 1.5 * 2 = 3.
         p.translate(5, 5);
         p.scale(2, 2);
         p.setPen(QPen(Qt::red, 1.5));
         p.drawEllipse(QRectF(0, 0, 10, 20));
       },
       "ellipse",
       {{"cx", "15"},
        {"cy", "25"},
        {"rx", "10"},
        {"ry", "20"},
        {"stroke-width", "3"},
        {"fill", "none"}}},
      {"a dashed line, its dashes in widths of its pen",
       [](QPainter& p) {
         // Qt's dash line is 4 pen widths drawn and 2 left blank, while SVG counts dashes in user
         // units; with a pen of 2 that makes 8,4.
         p.setPen(QPen(Qt::blue, 2, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
         p.drawLine(QPointF(0, 5), QPointF(50, 5));
       },
       "line",
       {{"x1", "0"},
        {"y1", "5"},
        {"x2", "50"},
        {"y2", "5"},
        {"stroke", "#0000ff"},
        {"stroke-dasharray", "8,4"},
        {"stroke-linecap", "round"},
        {"stroke-linejoin", "round"}}},
      {"a dash pattern of its own with an offset",
       [](QPainter& p) {
         // Pattern and offset are both multiplied by the width 3: 1,2 becomes 3,6 and the offset 1
         // becomes 3. Cap and join are not set, so Qt's defaults, square and bevel, must be
         // written out, because SVG's own defaults are butt and miter.
         QPen pen(Qt::black, 3);
         pen.setDashPattern({1, 2});
         pen.setDashOffset(1);
         p.setPen(pen);
         p.drawLine(QPointF(0, 5), QPointF(50, 5));
       },
       "line",
       {{"stroke-dasharray", "3,6"},
        {"stroke-dashoffset", "3"},
        {"stroke-linecap", "square"},
        {"stroke-linejoin", "bevel"}}},
      {"a cosmetic pen keeps one pixel under a scale",
       [](QPainter& p) {
         p.scale(4, 4);
         // Width 0 makes a pen cosmetic in Qt. Only the end points follow the scale, 1 to 4 and 10
         // to 40.
         p.setPen(QPen(Qt::black, 0));
         p.drawLine(QPointF(1, 1), QPointF(10, 1));
       },
       "line",
       {{"x1", "4"}, {"x2", "40"}, {"stroke-width", "1"}}},
      {"a polyline, never filled",
       [](QPainter& p) {
         // With a brush set, the expected "none" cannot come from the painter's default of no
         // brush. It has to be written, since SVG fills a polyline black when no fill is given.
         p.setBrush(Qt::red);
         const QPointF points[] = {{0, 0}, {10, 10}, {20, 0.25}};
         p.drawPolyline(points, 3);
       },
       "polyline",
       {{"points", "0,0 10,10 20,0.25"}, {"fill", "none"}}},
      {"a polygon filled by the winding rule",
       [](QPainter& p) {
         p.setPen(Qt::NoPen);
         p.setBrush(QColor(0, 128, 0));
         const QPointF points[] = {{0, 0}, {10, 10}, {20, 0}};
         // The winding rule is SVG's default, nonzero, so no fill-rule is expected; the odd-even
         // rule of the path below has to be named.
         p.drawPolygon(points, 3, Qt::WindingFill);
       },
       "polygon",
       {{"points", "0,0 10,10 20,0"}, {"fill", "#008000"}, {"fill-rule", ""}, {"stroke", "none"}}},
      {"a path with a curve and a closed outline",
       [](QPainter& p) {
         QPainterPath path;
         path.moveTo(0, 0);
         path.cubicTo(10, 0, 20, 10, 20, 20);
         // The rectangle's outline returns to 30,30, which is expected as Z and not as one more
         // point. The curve before it stays open and gets no Z.
         path.addRect(30, 30, 10, 10);
         p.setBrush(Qt::yellow);
         p.drawPath(path);
       },
       "path",
       {{"d", "M0,0C10,0 20,10 20,20M30,30L40,30L40,40L30,40Z"}, {"fill-rule", "evenodd"}}},
      {"a gradient brush gives its first colour",
       [](QPainter& p) {
         QLinearGradient gradient(0, 0, 10, 0);
         gradient.setColorAt(0, QColor(1, 2, 3));
         gradient.setColorAt(1, Qt::white);
         // fillRect draws no outline whatever pen is set, hence the stroke "none" here and no pen
         // set up for it.
         p.fillRect(QRectF(0, 0, 10, 10), gradient);
       },
       "rect",
       {{"fill", "#010203"}, {"stroke", "none"}}},
      {"the painter's opacity",
       [](QPainter& p) {
         p.setOpacity(0.5);
         p.fillRect(QRectF(0, 0, 10, 10), Qt::black);
       },
       "rect",
       {{"fill-opacity", "0.5"}}},
  };
  for (const ShapeCase& shape : cases) {
    SCOPED_TRACE(shape.what);
    const SvgDocument document = Drawn(shape.draw);
    // A wrong count leaves the whole test, not just this row, because the lines below index the
    // second element.
    ASSERT_EQ(document.elements.size(), 2u);  // the title and the shape
    EXPECT_EQ(document.elements[1].name, shape.element);
    ExpectAttributes(document.elements[1], shape.attributes);
  }
}

// Lines drawn end to start in one pen, as a chart draws a series, make one
// polyline; a line elsewhere or in another pen starts anew.
TEST(SvgWriterTest, ConnectedLinesInOnePenMakeOnePolyline) {
  const SvgDocument document = Drawn([](QPainter& p) {
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(QPointF(0, 0), QPointF(10, 5));
    p.drawLine(QPointF(10, 5), QPointF(20, 0));
    p.drawLine(QPointF(20, 0), QPointF(30, 8));
    p.drawLine(QPointF(50, 50), QPointF(60, 50));
    // The blue line starts at 60,50, just where the red one ended, so the pen is the only thing
    // that keeps them apart.
    p.setPen(QPen(Qt::blue, 2));
    p.drawLine(QPointF(60, 50), QPointF(70, 50));
  });
  // Six lines make three elements after the title: three joined, one that starts away from 30,8,
  // and one in blue.
  ASSERT_EQ(document.elements.size(), 4u);
  EXPECT_EQ(document.elements[1].name, "polyline");
  EXPECT_EQ(document.elements[1].Attribute("points"), "0,0 10,5 20,0 30,8");
  EXPECT_EQ(document.elements[1].Attribute("stroke"), "#ff0000");
  EXPECT_EQ(document.elements[2].name, "line");
  EXPECT_EQ(document.elements[2].Attribute("stroke"), "#ff0000");
  EXPECT_EQ(document.elements[3].name, "line");
  EXPECT_EQ(document.elements[3].Attribute("stroke"), "#0000ff");
}

// Without antialiasing Qt draws a line of odd width to the right of and below
// its place; the picture does the same and asks for crisp edges.
TEST(SvgWriterTest, AnAliasedOddWidthLineMovesByHalfAPixel) {
  // A line of width 1 centred on y = 10 would cover 9.5 to 10.5, half of two pixel rows; at 10.5
  // it fills the row from 10 to 11. Width 2 covers 9 to 11, whole rows already, and stays.
  const std::pair<qreal, QString> widths[] = {{1, "10.5"}, {2, "10"}, {3, "10.5"}};
  for (const auto& [width, y] : widths) {
    const SvgDocument document = Drawn(
        [width = width](QPainter& p) {
          p.setPen(QPen(Qt::black, width));
          p.drawLine(QPointF(10, 10), QPointF(20, 10));
        },
        false);
    ASSERT_EQ(document.elements.size(), 2u);
    EXPECT_EQ(document.elements[1].Attribute("y1"), y) << width;
    EXPECT_EQ(document.elements[1].Attribute("shape-rendering"), "crispEdges");
  }
  // The default pen is one wide too, so the antialiasing that Drawn switches on by default is what
  // keeps y at 10.
  const SvgDocument smooth = Drawn([](QPainter& p) { p.drawLine(0, 10, 20, 10); });
  EXPECT_EQ(smooth.elements[1].Attribute("y1"), "10");
  EXPECT_FALSE(smooth.elements[1].attributes.contains("shape-rendering"));
}

TEST(SvgWriterTest, TextsKeepTheirFontPlaceAndCharacters) {
  const SvgDocument document = Drawn([](QPainter& p) {
    QFont font("DejaVu Sans");
    font.setPointSizeF(12);  // 16 pixels at 96 dots per inch
    font.setWeight(QFont::Bold);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(QColor(1, 2, 3));
    p.drawText(QPointF(10, 30), "a < b & \"c\" — Морвана");
    p.translate(100, 0);
    p.rotate(90);
    QFont plain("DejaVu Sans");
    plain.setPixelSize(11);
    p.setFont(plain);
    p.drawText(QPointF(5, 6), "Turn");
  });
  // A run of another script is a text of its own, placed after the first.
  const auto texts = document.Named("text");
  ASSERT_EQ(texts.size(), 3u);
  // The two runs are compared joined, so the test does not depend on which of them takes the
  // blanks and the dash between the scripts.
  EXPECT_EQ(texts[0]->text + texts[1]->text, QString::fromUtf8("a < b & \"c\" — Морвана"));
  // Where the second run starts depends on the widths of the font's glyphs, so only a lower bound
  // is checked; the same goes for textLength below.
  EXPECT_GT(texts[1]->Attribute("x").toDouble(), 60);
  EXPECT_EQ(texts[1]->Attribute("y"), "30");
  ExpectAttributes(*texts[0], {{"x", "10"},
                               {"y", "30"},
                               {"font-size", "16"},
                               {"font-weight", "700"},
                               {"font-style", "italic"},
                               {"fill", "#010203"},
                               {"transform", ""}});
  // Only the start is compared, which leaves room for fallback families after the first.
  EXPECT_TRUE(texts[0]->Attribute("font-family").startsWith("'DejaVu Sans'"))
      << texts[0]->Attribute("font-family").toStdString();
  EXPECT_GT(texts[0]->Attribute("textLength").toDouble(), 60);
  ExpectAttributes(*texts[2], {{"x", "5"},
                               {"y", "6"},
                               {"font-size", "11"},
                               {"font-weight", ""},
                               {"transform", "matrix(0 1 -1 0 100 0)"}});
  EXPECT_EQ(texts[2]->text, "Turn");
}

TEST(SvgWriterTest, ImagesAndPixmapsArePngsInsideTheFile) {
  QImage image(3, 2, QImage::Format_ARGB32);
  image.fill(QColor(10, 200, 30));
  image.setPixelColor(1, 1, QColor(250, 0, 0, 128));
  const SvgDocument document = Drawn([&image](QPainter& p) {
    p.drawImage(QRectF(5, 6, 30, 20), image);
    // The source rectangle cuts out columns 1 and 2, so the half transparent pixel at 1,1 arrives
    // at 0,1 of the second image. Both images thus test alpha, and the second tests the crop as
    // well.
    p.drawPixmap(QRectF(50, 60, 2, 2), QPixmap::fromImage(image), QRectF(1, 0, 2, 2));
  });
  // The pointers lead into document.elements, so the document has to stay alive and unchanged
  // while they are used.
  const auto images = document.Named("image");
  ASSERT_EQ(images.size(), 2u);
  ExpectAttributes(
      *images[0],
      {{"x", "5"}, {"y", "6"}, {"width", "30"}, {"height", "20"}, {"preserveAspectRatio", "none"}});
  const QImage expected[] = {image, image.copy(1, 0, 2, 2)};
  for (int i = 0; i < 2; ++i) {
    const QString href = images[i]->Attribute("xlink:href");
    ASSERT_TRUE(href.startsWith("data:image/png;base64,")) << href.left(30).toStdString();
    // The prefix checked above is 22 characters long; the base64 data starts right after it.
    const QByteArray png = QByteArray::fromBase64(href.mid(22).toLatin1());
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "png");
    const QImage read = reader.read().convertToFormat(QImage::Format_ARGB32);
    // A PNG that cannot be decoded gives a null image of size 0x0, which stops here before any
    // pixel is read.
    ASSERT_EQ(read.size(), expected[i].size()) << i;
    for (int y = 0; y < read.height(); ++y) {
      for (int x = 0; x < read.width(); ++x) {
        const QRgb got = read.pixel(x, y), want = expected[i].pixel(x, y);
        // The channels are compared one by one, since in the packed value a difference of one in
        // the alpha would already count as 2 to the power of 24.
        const int gotChannels[] = {qRed(got), qGreen(got), qBlue(got), qAlpha(got)};
        const int wantChannels[] = {qRed(want), qGreen(want), qBlue(want), qAlpha(want)};
        for (int c = 0; c < 4; ++c)  // a pixmap rounds its alpha
          EXPECT_NEAR(gotChannels[c], wantChannels[c], 2) << i << ": " << x << "," << y;
      }
    }
  }
}

// Each element drawn while a clip is set is inside a group clipped to it, in
// the picture's pixels; the same clip again is the same clip path.
TEST(SvgWriterTest, ElementsDrawnUnderAClipAreClippedToIt) {
  const SvgDocument document = Drawn([](QPainter& p) {
    // The clip set next is shifted along with the drawing: x from 0 to 50 becomes 100 to 150,
    // while y stays 10 to 30.
    p.translate(100, 0);
    p.setClipRect(QRectF(0, 10, 50, 20));
    p.fillRect(QRectF(0, 0, 80, 80), Qt::red);
    p.setClipping(false);
    p.fillRect(QRectF(0, 0, 5, 5), Qt::green);
    // Setting the same rectangle again must lead back to the first clip path, so the count of one
    // and the equal ids below cover both clipped fills.
    p.setClipRect(QRectF(0, 10, 50, 20));
    p.fillRect(QRectF(0, 0, 8, 8), Qt::blue);
  });
  ASSERT_EQ(document.elements.size(), 4u);
  const QString clip = document.elements[1].clip;
  ASSERT_FALSE(clip.isEmpty());
  EXPECT_EQ(document.clipPaths.size(), 1);
  EXPECT_EQ(document.clipPaths[clip], "M100,10L150,10L150,30L100,30Z");
  EXPECT_TRUE(document.elements[2].clip.isEmpty());
  EXPECT_EQ(document.elements[3].clip, clip);
}

}  // namespace
}  // namespace tovrask::testing
