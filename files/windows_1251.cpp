#include "windows_1251.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr auto CodePage = "windows-1251";

// Qt's converter writes SUB (26) for what it cannot map; a SUB that did not come
// from a SUB character is such a substitute.
constexpr char Substitute = 26;

bool IsPairAt(QStringView text, qsizetype i) {
    return i + 1 < text.size() && text[i].isHighSurrogate() && text[i + 1].isLowSurrogate();
}

} // namespace

QByteArray EncodeWindows1251(QStringView text) {
    QStringEncoder encoder(CodePage);
    QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError())
        return bytes;
    // The converter gives one byte per character, so byte k stands for the k-th
    // character of the text.
    qsizetype k = 0;
    for (qsizetype i = 0; i < text.size() && k < bytes.size(); ++i, ++k) {
        const bool pair = IsPairAt(text, i);
        if (bytes[k] == Substitute && (pair || text[i] != QChar(Substitute)))
            bytes[k] = '?';
        if (pair)
            ++i;
    }
    return bytes;
}

QString DecodeWindows1251(QByteArrayView bytes) {
    QStringDecoder decoder(CodePage);
    return decoder.decode(bytes);
}

qsizetype CharacterCount(QStringView text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++count) {
        if (IsPairAt(text, i))
            ++i;
    }
    return count;
}
