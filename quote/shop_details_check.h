#pragma once

#include "file_result.h"
#include "shop_details.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <optional>
#include <variant>

class Preferences;

// The checks on the shop's details and the keeping of its logo.

// Why the text is no BIN, in Russian; nothing for a BIN and for an empty text.
// A BIN is 12 digits, blanks between groups allowed, the last one the control
// digit of the first eleven.
std::optional<QString> BinProblem(const QString& bin);

// The BIN's digits alone: "971240001315" for "971 240 001 315".
QString BinDigits(const QString& bin);

// A larger image is no logo (a photograph straight from a camera, say).
inline constexpr qint64 LogoMaxBytes = 5 * 1024 * 1024;

enum class LogoFormat { Png, Jpeg, Svg };

struct LogoImage {
    QByteArray bytes; // the file's bytes, as read and checked
    LogoFormat format = LogoFormat::Png;
    QSize size; // in pixels; an SVG's own size
};

// The image file at the path, read whole and checked to load; or why not, in
// Russian.
std::variant<LogoImage, QString> ReadLogo(const QString& path);

// The bytes checked as ReadLogo checks a file's.
std::variant<LogoImage, QString> CheckLogo(const QByteArray& bytes);

// Where the copies of the logo are kept: "shop" in the per-user data folder.
QString DefaultLogoFolder();

// Checks the details the operator entered and keeps them in the preferences,
// the texts trimmed and the BIN as its digits. A logo other than the one kept
// is copied into logoFolder, so that it outlives its original being moved or
// deleted, and the copy it replaces is removed. On any problem nothing
// changes, and the result says why.
FileResult SaveShopDetails(Preferences& preferences, const ShopDetails& entered,
                           const QString& logoFolder = DefaultLogoFolder());
