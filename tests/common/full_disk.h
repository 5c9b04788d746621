#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <unistd.h>

// A really full file system: a small tmpfs mounted over a temporary folder,
// or over the folder given (root only), filled to its last byte by fill() once
// the test has planted its old files. Unmounted on destruction, which shows
// the folder's own files again.
class FullDisk {
public:
    explicit FullDisk(const QString& over = {}) : path_(over.isEmpty() ? folder_.path() : over) {
        mounted_ = ::geteuid() == 0 && QDir().mkpath(path_) &&
                   ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0,
                           "size=64k,mode=0755") == 0;
    }
    ~FullDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString path(const QString& name) const { return QDir(path_).filePath(name); }

    // False where a byte could still be written afterwards.
    bool fill() {
        QFile filler(path(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
        return true;
    }

    // The names in the folder, the filler aside: what a failed write left.
    QStringList names() const {
        QStringList all =
            QDir(path_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        all.removeAll(QStringLiteral("filler"));
        return all;
    }

private:
    QTemporaryDir folder_;
    QString path_;
    bool mounted_ = false;
};
