#include "program_folder.h"

#include <QStandardPaths>
#include <QTemporaryFile>

bool CanCreateFilesIn(const QString& folder) {
    if (folder.isEmpty())
        return false;
    QTemporaryFile probe(folder + QStringLiteral("/.zelvan-probe-XXXXXX"));
    return probe.open();
}

QString ReportFolder(const QString& programFolder) {
    if (CanCreateFilesIn(programFolder))
        return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
