#pragma once

#include "file_result.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Files written anew: the content goes into a new file in the target's folder,
// which is renamed over the target only once it is whole. A failed write
// leaves an existing file byte for byte as it was and no partial file behind.
// Refused where something other than a regular file stands at the path (a
// rename would replace a device or a FIFO with a file).

FileResult ReplaceFile(const QString& path, const QByteArray& bytes);

// The content written onto the device by `write`, all or nothing.
using DeviceWriter = std::function<FileResult(QIODevice& device)>;
FileResult ReplaceFile(const QString& path, const DeviceWriter& write);

// For a library that opens a path itself: `write` gets the name of a new,
// empty file in the target's folder and writes there.
using PathWriter = std::function<FileResult(const QString& newFile)>;
FileResult ReplaceFileByPath(const QString& path, const PathWriter& write);
