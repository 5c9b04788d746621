// libFuzzer target: the shop logo's check over arbitrary bytes (PNG, JPEG and
// SVG through Qt's readers). It must neither crash nor hang, and an image it
// accepts must have a size to be fitted into the logo's place.
#include "shop_details_check.h"

#include <QGuiApplication>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // An SVG's texts need fonts, and fonts a GUI application.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto checked =
        CheckLogo(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    if (const auto* logo = std::get_if<LogoImage>(&checked); logo && logo->size.isEmpty())
        std::abort();
    return 0;
}
