// libFuzzer target: the configuration reader over arbitrary bytes. It must
// neither crash nor hang, and a sheet it accepts must come back unchanged
// through a save and a second read.
#include "configuration_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const PriceSheet settings = StartSheet();
    const auto read =
        ReadConfigurationJson(QByteArrayView(data, static_cast<qsizetype>(size)), settings);
    const auto* sheet = std::get_if<PriceSheet>(&read);
    if (sheet == nullptr)
        return 0;
    if (sheet->quantity < MinQuantity || sheet->quantity > MaxQuantity)
        std::abort();
    const auto again = ReadConfigurationJson(ConfigurationJson(*sheet), settings);
    if (const auto* reread = std::get_if<PriceSheet>(&again);
        reread == nullptr || !(*reread == *sheet))
        std::abort();
    return 0;
}
