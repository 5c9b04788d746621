/*
 * Builds a new font on each call, but looks the family up only once, on the first.
 */
#include "ui_font.h"

#include <QFontDatabase>

QFont UiFont(qreal pointSize, bool bold) {
    static const QString family =
        QFontDatabase::hasFamily(QStringLiteral("PT Sans"))
            ? QStringLiteral("PT Sans")
            : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}
