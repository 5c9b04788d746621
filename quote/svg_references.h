#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Why the SVG would draw from outside its own bytes, in Russian: a link to a
// file or address, a style sheet brought in, a DOCTYPE with its entities; or
// why it is no XML. Nothing for an SVG whose links all point inside itself
// ("#id") or carry their data ("data:").
std::optional<QString> SvgOutsideReference(const QByteArray& bytes);
