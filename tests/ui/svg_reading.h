// Reading a written SVG back: its drawn elements in document order, each with
// the attributes it has or takes from the groups around it, its text, the
// transform it is drawn through and the clip of the group around it.
//
// Lines drawn one after another in the same group, each from where the last
// one ended, are read as one polyline: a chart draws a solid series segment by
// segment.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>
#include <QPointF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QXmlStreamReader>
#include <vector>

namespace tovrask::testing {

struct SvgElement {
  QString name;
  QMap<QString, QString> attributes;  // by qualified name, "xlink:href" included; inherited too
  QString text;
  QString clip;          // the id the enclosing group clips to, if any
  QTransform transform;  // from the element's own units into the picture's
  int group = 0;         // which group it was drawn in (in document order)

  QString Attribute(const QString& attribute) const { return attributes.value(attribute); }
  // The points of a polyline or polygon, or the end points of a path's
  // segments, in the picture's units.
  std::vector<QPointF> Points() const {
    QString list = name == "path" ? Attribute("d") : Attribute("points");
    for (const char* command : {"M", "L", "C", "Z"}) list.replace(command, " ");
    std::vector<QPointF> points;
    for (const QString& pair : list.split(' ', Qt::SkipEmptyParts)) {
      const QStringList xy = pair.split(',');
      if (xy.size() == 2)
        points.push_back(transform.map(QPointF(xy[0].toDouble(), xy[1].toDouble())));
    }
    return points;
  }
};

struct SvgDocument {
  QString error;                     // empty for well-formed XML
  QMap<QString, QString> root;       // "width" and "height" in the picture's units (its viewBox)
  std::vector<SvgElement> elements;  // everything below the root but groups
  QMap<QString, QString> clipPaths;  // id: the path data of its <path>

  std::vector<const SvgElement*> Named(const QString& name) const {
    std::vector<const SvgElement*> found;
    for (const SvgElement& element : elements)
      if (element.name == name) found.push_back(&element);
    return found;
  }
};

namespace svg_reading {

// "matrix(a,b,c,d,e,f)" or "translate(x,y)"; anything else is no transform.
inline QTransform TransformOf(const QString& text) {
  const QRegularExpression call(R"((\w+)\(([^)]*)\))");
  const QRegularExpressionMatch match = call.match(text);
  if (!match.hasMatch()) return {};
  std::vector<double> values;
  for (const QString& value :
       match.captured(2).split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts))
    values.push_back(value.toDouble());
  if (match.captured(1) == "matrix" && values.size() == 6)
    return QTransform(values[0], values[1], values[2], values[3], values[4], values[5]);
  if (match.captured(1) == "translate" && !values.empty())
    return QTransform::fromTranslate(values[0], values.size() > 1 ? values[1] : 0);
  return {};
}

// The root's size in user units: the viewBox's where the width is given in
// another unit (millimetres).
inline void SizeInUserUnits(QMap<QString, QString>& root) {
  const QStringList box = root.value("viewBox").split(' ', Qt::SkipEmptyParts);
  if (box.size() != 4) return;
  root["width"] = box[2];
  root["height"] = box[3];
}

// A polyline that goes on from where the element before it in the same group ended.
inline bool GoesOn(const SvgElement& last, const SvgElement& next) {
  if (last.name != "polyline" || next.name != "polyline" || last.group != next.group) return false;
  QMap<QString, QString> lastStyle = last.attributes, nextStyle = next.attributes;
  lastStyle.remove("points");
  nextStyle.remove("points");
  if (lastStyle != nextStyle || last.transform != next.transform) return false;
  const std::vector<QPointF> before = last.Points(), after = next.Points();
  return !before.empty() && !after.empty() && before.back() == after.front();
}

inline void Append(std::vector<SvgElement>& elements, SvgElement element) {
  if (!elements.empty() && GoesOn(elements.back(), element)) {
    QStringList points = element.Attribute("points").split(' ', Qt::SkipEmptyParts);
    points.removeFirst();
    elements.back().attributes["points"] += " " + points.join(' ');
    return;
  }
  elements.push_back(std::move(element));
}

}  // namespace svg_reading

inline SvgDocument ReadSvg(const QByteArray& bytes) {
  struct Open {
    QMap<QString, QString> inherited;  // what the elements inside take
    QTransform transform;
    QString clip;
    int group = 0;
  };
  SvgDocument document;
  QXmlStreamReader xml(bytes);
  std::vector<Open> open;  // one entry per open element
  QString clipPathId;
  bool inElement = false;  // the last element read is still open
  int groups = 0;
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      if (xml.name() == u"clipPath") clipPathId.clear();
      open.pop_back();
      inElement = false;
      continue;
    }
    if (token == QXmlStreamReader::Characters && inElement)
      document.elements.back().text += xml.text().toString();
    if (token != QXmlStreamReader::StartElement) continue;
    QMap<QString, QString> own;
    for (const QXmlStreamAttribute& attribute : xml.attributes())
      own[attribute.qualifiedName().toString()] = attribute.value().toString();
    const QString name = xml.name().toString();
    Open here = open.empty() ? Open{} : open.back();
    here.transform = svg_reading::TransformOf(own.take("transform")) * here.transform;
    if (name == "g" && own.contains("clip-path"))
      here.clip = own["clip-path"].mid(5).chopped(1);  // url(#id)
    if (name == "g") here.group = ++groups;
    for (auto attribute = own.cbegin(); attribute != own.cend(); ++attribute)
      here.inherited[attribute.key()] = attribute.value();
    open.push_back(here);
    if (open.size() == 1) {
      document.root = own;
      svg_reading::SizeInUserUnits(document.root);
      open.back().inherited.clear();
    } else if (name == "clipPath") {
      clipPathId = own["id"];
    } else if (!clipPathId.isEmpty()) {
      document.clipPaths[clipPathId] = own["d"];
    } else if (name != "g") {
      svg_reading::Append(document.elements,
                          {name, here.inherited, {}, here.clip, here.transform, here.group});
      inElement = true;
    }
  }
  if (xml.hasError()) document.error = xml.errorString();
  return document;
}

}  // namespace tovrask::testing
