#pragma once

#include "file_result.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

// Files written anew: the content goes into a new file in the target's folder,
// which is renamed over the target only once every write and the flush to the
// disk have succeeded. A failed write (a full disk included) leaves an existing
// file byte for byte as it was and no partial file behind; so does a crash,
// where the file system has unnamed files (O_TMPFILE). Refused where something
// other than a regular file stands at the path (a rename would replace a
// device or a FIFO with a file).

// Who may read a file the write creates: whoever the umask lets, or its owner
// alone (the operator's own files, on a computer shared between accounts). An
// existing target's permissions pass to its replacement either way.
enum class FileAccess { Shared, OwnerOnly };

FileResult ReplaceFile(const QString& path, const QByteArray& bytes,
                       FileAccess access = FileAccess::Shared);

// The content written onto the device by `write`, all or nothing.
using DeviceWriter = std::function<FileResult(QIODevice& device)>;
FileResult ReplaceFile(const QString& path, const DeviceWriter& write);

// For a library that opens a path itself: `write` gets the name of a new,
// empty file (which may have no name in the folder yet) and writes there.
using PathWriter = std::function<FileResult(const QString& newFile)>;
FileResult ReplaceFileByPath(const QString& path, const PathWriter& write,
                             FileAccess access = FileAccess::Shared);
