#pragma once

#include <QString>

// Whether files can be created in a folder. Permission bits say nothing for
// root and little on read-only mounts: only creating a file tells.
bool CanCreateFilesIn(const QString& folder);

// An installed program's folder: one in a usr tree (/usr/bin, /usr/local/bin,
// or such a tree unpacked elsewhere), or one that grants no one the right to
// write. Root could write there, but what it left would outlive the package.
bool IsInstalledProgramFolder(const QString& folder);

// Whether the program keeps its files in its own folder (a build folder): one
// that takes files and is not an installed program's.
bool KeepsFilesInProgramFolder(const QString& programFolder);

// Where the file dialog opens: the program folder where the program keeps its
// files there, the user's documents folder elsewhere.
QString ReportFolder(const QString& programFolder);
