/*
 * Builds fonts from one family, scaling size and letter spacing by the zoom.
 */
#include "ui_font.h"

#include "twips.h"

#include <QFontDatabase>

QFont UiFont(qreal pointSize, bool bold) {
    // Looked up once, on the first call, which needs a running QGuiApplication.
    static const QString family =
        QFontDatabase::hasFamily(QStringLiteral("PT Sans"))
            ? QStringLiteral("PT Sans")
            : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont ZoomedFont(FontFace face, int zoom) {
    QFont font = UiFont(ZoomedPoints(face.points, zoom), face.bold);
    // Absolute spacing ignores the point size, so it is zoomed too: -0.6 at 150 gives -0.9.
    if (face.letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, face.letterSpacing * zoom / NormalZoom);
    return font;
}
