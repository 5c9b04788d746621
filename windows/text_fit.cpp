/*
 * Measures text against a short list of faces, index 0 the largest. Fonts and metrics are made
 * once for the zoom given, so another zoom needs a new TextFit. The index is not checked: fits()
 * and font() expect one that faceFor() returned or 0.
 */
#include "text_fit.h"

#include "zoomed_layout.h"

#include <array>

namespace {
// 11, 10, 9 and 8 pixels at the normal size.
constexpr std::array<qreal, 4> Points{8.25, 7.5, 6.75, 6};
// As the drop-down lists have it: "Матричный принтер" fits its list.
constexpr qreal LetterSpacing = -0.6;
} // namespace

TextFit::TextFit(int zoom) {
    faces_.reserve(Points.size());
    for (const qreal points : Points) {
        const QFont font = ZoomedFont({points, false, LetterSpacing}, zoom);
        faces_.push_back({font, QFontMetricsF(font)});
    }
}

bool TextFit::fits(int face, const QString& text, qreal width) const {
    return faces_[face].metrics.horizontalAdvance(text) <= width;
}

// The last face is returned unmeasured, so only fits() tells whether the text needs elided().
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
