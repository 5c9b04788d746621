#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>
#include <variant>

struct zip;

// A zip archive in memory, read through libzip. An entry is read in chunks
// and refused once its declared or its real unpacked size passes the limit,
// so a small file cannot unpack into gigabytes.
class ZipArchive {
public:
    // Refuses bytes that are no zip archive or a damaged one.
    static std::variant<ZipArchive, QString> open(const QByteArray& bytes);

    bool contains(const QString& name) const;

    // Gets the entry's bytes chunk by chunk; the sink returns false to stop
    // reading (without a reason of the archive's). The reason is empty when all
    // was read or the sink stopped.
    using ChunkSink = std::function<bool(QByteArrayView chunk)>;
    QString read(const QString& name, qint64 maxBytes, const ChunkSink& sink) const;

private:
    ZipArchive(QByteArray bytes, std::shared_ptr<zip> archive);

    QByteArray bytes_; // libzip reads from these bytes; kept while the archive is
    std::shared_ptr<zip> archive_;
};
