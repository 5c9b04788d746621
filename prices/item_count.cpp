/*
 * Picks the Russian word form for a count from its last two digits, then its last one, and joins
 * number and word.
 */
#include "item_count.h"

QString ItemCountText(qsizetype count) {
    // 112 leaves 12 here and so takes "позиций", although its last digit is 2.
    const qsizetype lastTwo = count % 100;
    const qsizetype last = count % 10;
    // 11 to 14 take the form of 5, whatever their last digit.
    const char16_t* word = lastTwo >= 11 && lastTwo <= 14 ? u"позиций"
                           : last == 1                    ? u"позиция"
                           : last >= 2 && last <= 4       ? u"позиции"
                                                          : u"позиций";
    return QStringLiteral("%1 %2").arg(count).arg(QStringView(word));
}
