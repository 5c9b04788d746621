#include "shop_details_check.h"

#include "file_reason.h"
#include "preferences.h"
#include "replace_file.h"
#include "svg_references.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QtEndian>
#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace {

constexpr int BinLength = 12;

// The control digit of a BIN: the first eleven digits weighted 1 to 11, modulo
// 11; where that gives 10, weighted 3 to 11, 1, 2 instead. A BIN whose second
// sum gives 10 again is never issued.
std::optional<int> ControlDigit(const QString& digits) {
    for (const int firstWeight : {1, 3}) {
        int sum = 0;
        for (int i = 0; i < BinLength - 1; ++i)
            sum += digits[i].digitValue() * ((firstWeight - 1 + i) % 11 + 1);
        if (sum % 11 != 10)
            return sum % 11;
    }
    return std::nullopt;
}

QString Suffix(LogoFormat format) {
    switch (format) {
    case LogoFormat::Png:
        return u".png"_s;
    case LogoFormat::Jpeg:
        return u".jpg"_s;
    case LogoFormat::Svg:
        return u".svg"_s;
    }
    return {};
}

bool LooksLikeXml(const QByteArray& bytes) {
    const QByteArray start = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    return start.trimmed().startsWith('<');
}

// Every chunk of a PNG lies within the file. libpng allocates what a chunk's
// length declares before it reads the chunk, so a file of a few hundred bytes
// could ask for a gigabyte.
bool PngChunksFit(const QByteArray& bytes) {
    constexpr qsizetype SignatureBytes = 8;
    constexpr qsizetype FrameBytes = 12; // length, type and CRC around the data
    qsizetype at = SignatureBytes;
    while (at + FrameBytes <= bytes.size()) {
        const auto length = qFromBigEndian<quint32>(bytes.constData() + at);
        if (length > quint32(bytes.size() - at - FrameBytes))
            return false;
        if (bytes.mid(at + 4, 4) == "IEND")
            return true;
        at += FrameBytes + qsizetype(length);
    }
    return false;
}

// The raster image decoded whole: a damaged file, or one too large to
// allocate, does not load.
std::variant<LogoImage, QString> CheckRaster(const QByteArray& bytes, LogoFormat format) {
    if (format == LogoFormat::Png && !PngChunksFit(bytes))
        return u"изображение логотипа не открывается: файл повреждён"_s;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format == LogoFormat::Png ? "png" : "jpeg");
    const QImage image = reader.read();
    if (image.isNull())
        return u"изображение логотипа не открывается: файл повреждён"_s;
    return LogoImage{bytes, format, image.size()};
}

std::variant<LogoImage, QString> CheckSvg(const QByteArray& bytes) {
    // Qt's SVG reader opens the files an SVG links to: a logo is drawn from
    // its own bytes only.
    if (auto outside = SvgOutsideReference(bytes))
        return *outside;
    const QSvgRenderer renderer(bytes);
    // Without a size of its own an SVG cannot be fitted into the logo's place.
    if (!renderer.isValid() || renderer.defaultSize().isEmpty())
        return u"изображение логотипа не открывается: файл повреждён"_s;
    return LogoImage{bytes, LogoFormat::Svg, renderer.defaultSize()};
}

} // namespace

std::variant<LogoImage, QString> CheckLogo(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer);
    if (format == "png")
        return CheckRaster(bytes, LogoFormat::Png);
    if (format == "jpeg")
        return CheckRaster(bytes, LogoFormat::Jpeg);
    if (format == "svg" || LooksLikeXml(bytes))
        return CheckSvg(bytes);
    return u"логотип должен быть изображением PNG, JPEG или SVG"_s;
}

namespace {

// A name no earlier copy has: the copy being replaced stays until the new
// details are kept.
std::variant<QString, FileResult> CopyLogo(const LogoImage& logo, const QString& folder) {
    if (!QDir().mkpath(folder))
        return FileResult::failure(u"не удалось создать папку %1"_s.arg(folder));
    const QString name =
        u"logo-%1%2"_s.arg(QRandomGenerator::global()->generate64(), 16, 16, QChar(u'0'))
            .arg(Suffix(logo.format));
    const QString copy = QDir(folder).absoluteFilePath(name);
    if (const FileResult written = ReplaceFile(copy, logo.bytes); !written)
        return FileResult::failure(
            u"не удалось сохранить копию логотипа: %1"_s.arg(written.reason));
    return copy;
}

// Only a copy of our own is removed, never an image the file names elsewhere.
void RemoveCopy(const QString& copy, const QString& folder) {
    if (!copy.isEmpty() && QFileInfo(copy).absoluteDir() == QDir(folder))
        QFile::remove(copy);
}

ShopDetails Trimmed(const ShopDetails& entered) {
    return {entered.name.trimmed(), entered.address.trimmed(), entered.phone.trimmed(),
            BinDigits(entered.bin), entered.note.trimmed(),    entered.logo};
}

} // namespace

QString BinDigits(const QString& bin) {
    return QString(bin).remove(u' ');
}

std::optional<QString> BinProblem(const QString& bin) {
    const QString digits = BinDigits(bin);
    if (digits.isEmpty())
        return std::nullopt;
    const bool allDigits =
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (digits.size() != BinLength || !allDigits)
        return u"БИН — это 12 цифр"_s;
    if (ControlDigit(digits) != digits.back().digitValue())
        return u"в БИН ошибка: последняя цифра не сходится с остальными"_s;
    return std::nullopt;
}

std::variant<LogoImage, QString> ReadLogo(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        return u"файл логотипа не найден: %1"_s.arg(path);
    if (info.isDir())
        return u"для логотипа выбрана папка, а не файл"_s;
    if (!info.isFile())
        return u"логотип должен быть изображением PNG, JPEG или SVG"_s;
    if (info.size() > LogoMaxBytes)
        return u"файл логотипа больше %1 МБ"_s.arg(LogoMaxBytes / (1024 * 1024));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"файл логотипа не читается: %1"_s.arg(FailureReason(errno, file));
    // One byte more than allowed tells a file that grew since its size was taken.
    const QByteArray bytes = file.read(LogoMaxBytes + 1);
    if (bytes.size() > LogoMaxBytes)
        return u"файл логотипа больше %1 МБ"_s.arg(LogoMaxBytes / (1024 * 1024));
    return CheckLogo(bytes);
}

QString DefaultLogoFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/shop"_s;
}

FileResult SaveShopDetails(Preferences& preferences, const ShopDetails& entered,
                           const QString& logoFolder) {
    ShopDetails details = Trimmed(entered);
    if (const auto problem = BinProblem(details.bin))
        return FileResult::failure(*problem);
    const QString keptLogo = preferences.shopDetails().logo;
    if (!details.logo.isEmpty()) {
        const auto logo = ReadLogo(details.logo);
        if (const auto* problem = std::get_if<QString>(&logo))
            return FileResult::failure(*problem);
        if (details.logo != keptLogo) {
            const auto copy = CopyLogo(std::get<LogoImage>(logo), logoFolder);
            if (const auto* failure = std::get_if<FileResult>(&copy))
                return *failure;
            details.logo = std::get<QString>(copy);
        }
    }
    if (!preferences.setShopDetails(details)) {
        RemoveCopy(details.logo != keptLogo ? details.logo : QString(), logoFolder);
        return FileResult::failure(u"не удалось записать файл настроек пользователя"_s);
    }
    if (details.logo != keptLogo)
        RemoveCopy(keptLogo, logoFolder);
    return FileResult::success();
}
