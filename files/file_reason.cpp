/*
 * Turns an errno value into a short Russian phrase for the operator. Values without a case fall
 * back to the device's own error text, or to a general write error if that is empty.
 */
#include "file_reason.h"

#include <QFileDevice>
#include <cerrno>

QString FailureReason(int errorNumber, const QFileDevice& file) {
    switch (errorNumber) {
    case ENOSPC:
#ifdef EDQUOT // not on Windows
    case EDQUOT:
#endif
        return QStringLiteral("нет места на диске");
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return QStringLiteral("нет доступа к файлу");
    case EISDIR:
        return QStringLiteral("выбрана папка, а не файл");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("нет такой папки");
    case EFBIG:
        return QStringLiteral("файл слишком велик");
    default:
        return file.errorString().isEmpty() ? QStringLiteral("ошибка записи") : file.errorString();
    }
}
