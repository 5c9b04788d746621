#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>

// Logo images made by Qt's own writers, not by the code under test.

inline QByteArray ImageBytes(const char* format, QSize size = {120, 60}) {
    // Format_RGB32 carries no transparency, so the same picture suits JPEG, which cannot store
    // any.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

inline QByteArray PngBytes() {
    return ImageBytes("png");
}

inline QByteArray JpegBytes() {
    return ImageBytes("jpeg");
}

inline QByteArray SvgBytes() {
    return "<?xml version=\"1.0\"?>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
           "<rect x=\"10\" y=\"10\" width=\"180\" height=\"80\" fill=\"#1a6\"/></svg>\n";
}

// An SVG of a size of its own around the given elements, with the XLink
// namespace declared; prolog stands before the root (a DOCTYPE, say).
inline QByteArray SvgAround(const QByteArray& elements, const QByteArray& prolog = {}) {
    return "<?xml version=\"1.0\"?>\n" + prolog +
           "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" height=\"100\">" +
           elements + "</svg>\n";
}
