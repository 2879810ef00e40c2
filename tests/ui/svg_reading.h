// Reading a written SVG back: its elements in document order, each with its
// attributes, its text and the clip of the group around it.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <vector>

namespace tovrask::testing {

struct SvgElement {
  QString name;
  QMap<QString, QString> attributes;  // by qualified name, "xlink:href" included
  QString text;
  QString clip;  // the id the enclosing group clips to, if any

  QString Attribute(const QString& attribute) const { return attributes.value(attribute); }
  // The points of a polyline or polygon, or the end points of a path's segments.
  std::vector<QPointF> Points() const {
    QString list = name == "path" ? Attribute("d") : Attribute("points");
    for (const char* command : {"M", "L", "C", "Z"}) list.replace(command, " ");
    std::vector<QPointF> points;
    for (const QString& pair : list.split(' ', Qt::SkipEmptyParts)) {
      const QStringList xy = pair.split(',');
      if (xy.size() == 2) points.emplace_back(xy[0].toDouble(), xy[1].toDouble());
    }
    return points;
  }
};

struct SvgDocument {
  QString error;  // empty for well-formed XML
  QMap<QString, QString> root;
  std::vector<SvgElement> elements;  // everything below the root but groups
  QMap<QString, QString> clipPaths;  // id: the path data of its <path>

  std::vector<const SvgElement*> Named(const QString& name) const {
    std::vector<const SvgElement*> found;
    for (const SvgElement& element : elements)
      if (element.name == name) found.push_back(&element);
    return found;
  }
};

inline SvgDocument ReadSvg(const QByteArray& bytes) {
  SvgDocument document;
  QXmlStreamReader xml(bytes);
  QStringList clips;  // one entry per open element
  QString clipPathId;
  bool inElement = false;  // the last element read is still open
  while (!xml.atEnd()) {
    const QXmlStreamReader::TokenType token = xml.readNext();
    if (token == QXmlStreamReader::EndElement) {
      if (xml.name() == u"clipPath") clipPathId.clear();
      clips.removeLast();
      inElement = false;
      continue;
    }
    if (token == QXmlStreamReader::Characters && inElement)
      document.elements.back().text += xml.text().toString();
    if (token != QXmlStreamReader::StartElement) continue;
    QMap<QString, QString> attributes;
    for (const QXmlStreamAttribute& attribute : xml.attributes())
      attributes[attribute.qualifiedName().toString()] = attribute.value().toString();
    const QString name = xml.name().toString();
    QString clip = clips.isEmpty() ? QString() : clips.last();
    if (name == "g" && attributes.contains("clip-path"))
      clip = attributes["clip-path"].mid(5).chopped(1);  // url(#id)
    clips << clip;
    if (clips.size() == 1) {
      document.root = attributes;
    } else if (name == "clipPath") {
      clipPathId = attributes["id"];
    } else if (!clipPathId.isEmpty()) {
      document.clipPaths[clipPathId] = attributes["d"];
    } else if (name != "g") {
      document.elements.push_back({name, attributes, {}, clip});
      inElement = true;
    }
  }
  if (xml.hasError()) document.error = xml.errorString();
  return document;
}

}  // namespace tovrask::testing
