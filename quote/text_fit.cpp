#include "text_fit.h"

namespace {
// One pixel at 96 dpi: 8.25 point (11 pixels) steps through 10 and 9 to 8.
constexpr qreal PointStep = 0.75;
constexpr qreal SmallestPoints = 6;
// As the drop-down lists have it: "Матричный принтер" fits its list.
constexpr qreal LetterSpacing = -0.6;
} // namespace

TextFit::TextFit(int zoom) : TextFit({8.25, false, LetterSpacing}, zoom) {}

TextFit::TextFit(FontFace face, int zoom) {
    do {
        const QFont font = ZoomedFont(face, zoom);
        faces_.push_back({font, QFontMetricsF(font)});
        face.points -= PointStep;
    } while (face.points >= SmallestPoints);
}

bool TextFit::fits(int face, const QString& text, qreal width) const {
    return faces_[face].metrics.horizontalAdvance(text) <= width;
}

int TextFit::faceFor(const QString& text, qreal width) const {
    const int last = int(faces_.size()) - 1;
    for (int face = 0; face < last; ++face) {
        if (fits(face, text, width))
            return face;
    }
    return last;
}

QString TextFit::elided(const QString& text, qreal width) const {
    return faces_.back().metrics.elidedText(text, Qt::ElideRight, width);
}
