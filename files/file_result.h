#pragma once

#include <QString>
#include <utility>

// What a file operation tells its caller: success, or why it failed, in words
// the operator can read (Russian).
struct FileResult {
    bool ok = true;
    QString reason;

    static FileResult success() { return {}; }
    static FileResult failure(QString why) { return {false, std::move(why)}; }
    explicit operator bool() const { return ok; }
};
