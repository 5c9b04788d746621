/*
 * Decides whether a program's folder may also hold its files, and from that where the file dialog
 * opens. Path and mode bits are judged first, so no probe file is tried in an installed folder.
 */
#include "program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

bool CanCreateFilesIn(const QString& folder) {
    if (folder.isEmpty())
        return false;
    // The probe gets a unique name and is removed when it goes out of scope.
    QTemporaryFile probe(folder + QStringLiteral("/.zelvan-probe-XXXXXX"));
    return probe.open();
}

bool IsInstalledProgramFolder(const QString& folder) {
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    const QString canonical = info.canonicalFilePath();
    // The canonical path is empty for a folder that does not exist.
    const QString path = canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    if (path.split(u'/').contains(u"usr"))
        return true;
    // The mode bits themselves, not access(), which lets root write anywhere.
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.isDir() && !(info.permissions() & anyWrite);
}

bool KeepsFilesInProgramFolder(const QString& programFolder) {
    return !IsInstalledProgramFolder(programFolder) && CanCreateFilesIn(programFolder);
}

QString ReportFolder(const QString& programFolder) {
    if (KeepsFilesInProgramFolder(programFolder))
        return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
