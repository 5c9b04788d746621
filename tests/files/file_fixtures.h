#pragma once

#include "file_bytes.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

// A text written with "\n" line ends, as the file holds it with CR LF.
inline QString CrLf(QString text) {
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

inline QByteArray Cp1251Lines(const QString& text) {
    return Cp1251(CrLf(text));
}

// The immutable attribute: a file nobody may change, root included, which
// permission bits cannot give (root ignores them). Cleared again on
// destruction so that the temporary folder can be removed.
class ImmutableFile {
public:
    explicit ImmutableFile(const QString& path) : path_(path) { ok_ = change(true); }
    ~ImmutableFile() {
        if (ok_)
            change(false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool ok() const { return ok_; }

private:
    bool change(bool on) {
        const int fd = ::open(QFile::encodeName(path_).constData(), O_RDONLY);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    QString path_;
    bool ok_ = false;
};

// A disk that fills up half-way: no file of this process may grow past the
// limit, a write past it fails (EFBIG) instead of raising SIGXFSZ. Lifted
// again on destruction.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        signal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = before_;
        limit.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return ok_; }

private:
    rlimit before_{};
    void (*signal_)(int) = nullptr;
    bool ok_ = false;
};
