/*
 * Opens a zip held in memory through libzip and unpacks single entries into a caller's sink, one
 * reused buffer at a time. Entry names are looked up without regard to case. Failures come back as
 * Russian text, with several libzip codes sharing one message where the user could do nothing
 * different about them.
 */
#include "zip_archive.h"

#include <zip.h>

namespace {

constexpr zip_uint64_t ChunkBytes = 64 * 1024;

QString ZipReason(int code) {
    switch (code) {
    case ZIP_ER_NOZIP:
        return QStringLiteral("это не zip-архив");
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        return QStringLiteral("архив повреждён");
    case ZIP_ER_COMPNOTSUPP:
        return QStringLiteral("архив сжат неизвестным способом");
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
        return QStringLiteral("архив защищён паролем");
    case ZIP_ER_MEMORY:
        return QStringLiteral("не хватает памяти");
    default: {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        return QStringLiteral("архив не читается (%1)").arg(text);
    }
    }
}

QString TooLarge(const QString& name, qint64 maxBytes) {
    return QStringLiteral("часть «%1» распаковывается больше чем в %2 МБ")
        .arg(name)
        .arg(maxBytes / (1024 * 1024));
}

} // namespace

// The bytes are declared before the archive, so the archive is destroyed first, while its buffer
// still exists. Copies of the object share one libzip handle.
ZipArchive::ZipArchive(QByteArray bytes, std::shared_ptr<zip> archive)
    : bytes_(std::move(bytes)), archive_(std::move(archive)) {}

std::variant<ZipArchive, QString> ZipArchive::open(const QByteArray& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer, which stays with the QByteArray. The copy kept in
    // the object shares that storage, so the pointer given here stays good.
    zip_source_t* source = zip_source_buffer_create(
        bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
    const int code = zip_error_code_zip(&error);
    zip_error_fini(&error);
    if (!archive) {
        // An archive that opens takes the source over; after a failed opening it is still ours to
        // free.
        if (source)
            zip_source_free(source);
        return ZipReason(code);
    }
    // Discarding closes the archive without writing anything, once the last copy of the object is
    // gone.
    return ZipArchive(bytes, std::shared_ptr<zip>(archive, zip_discard));
}

bool ZipArchive::contains(const QString& name) const {
    return zip_name_locate(archive_.get(), name.toUtf8().constData(), ZIP_FL_NOCASE) >= 0;
}

QString ZipArchive::read(const QString& name, qint64 maxBytes, const ChunkSink& sink) const {
    const zip_int64_t index =
        zip_name_locate(archive_.get(), name.toUtf8().constData(), ZIP_FL_NOCASE);
    zip_stat_t stat;
    if (index < 0 ||
        zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0)
        return QStringLiteral("в архиве нет части «%1»").arg(name);
    // An entry that declares too much is refused before any unpacking. The limit must not be
    // negative, as the cast would turn it into a huge number.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(maxBytes))
        return TooLarge(name, maxBytes);
    zip_file_t* file = zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0);
    if (!file)
        return ZipReason(zip_error_code_zip(zip_get_error(archive_.get())));
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(file, zip_fclose);
    QByteArray chunk(ChunkBytes, Qt::Uninitialized);
    qint64 total = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(file, chunk.data(), ChunkBytes);
        if (got < 0)
            return ZipReason(zip_error_code_zip(zip_file_get_error(file)));
        if (got == 0)
            return {};
        // The declared size may lie: what really comes out is counted too.
        total += got;
        // With a limit of 100,000 bytes and full chunks, the first 65,536 reach the sink and the
        // second chunk, making 131,072, does not. A caller that gets a reason must therefore drop
        // what it has already gathered.
        if (total > maxBytes)
            return TooLarge(name, maxBytes);
        if (!sink(QByteArrayView(chunk.constData(), got)))
            return {};
    }
}
