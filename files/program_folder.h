#pragma once

#include <QString>

// Whether files can be created in a folder. Permission bits say nothing for
// root and little on read-only mounts: only creating a file tells.
bool CanCreateFilesIn(const QString& folder);

// Where the file dialog opens: the program folder, or the user's documents
// folder where the program folder takes no files (an installed program's
// folder under /usr).
QString ReportFolder(const QString& programFolder);
