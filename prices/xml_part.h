#pragma once

#include "zip_archive.h"

#include <QString>
#include <QXmlStreamReader>
#include <functional>

// One XML part of a zip archive, parsed as it unpacks, chunk by chunk, so that
// a large part is never held whole. A document type declaration is refused
// before anything it declares is used: no entity of a file can expand.

// Called for each token; returns false to stop with its own reason.
using XmlTokenHandler = std::function<bool(const QXmlStreamReader& xml)>;

// The reason is empty when the part was read through or the handler stopped.
QString ReadXmlPart(const ZipArchive& archive, const QString& name, qint64 maxBytes,
                    const XmlTokenHandler& handler);
