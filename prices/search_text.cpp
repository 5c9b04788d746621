/*
 * Folds text and cuts it into lower-case words; TypedWords goes through the same cut, so typed
 * text and item text are split by one rule.
 */
#include "search_text.h"

QString FoldedForSearch(QStringView text) {
    QString folded = text.toString();
    folded.replace(u'ё', u'е').replace(u'Ё', u'Е');
    return folded;
}

QStringList SearchWords(QStringView text) {
    QStringList words;
    QString word;
    const QString folded = FoldedForSearch(text).toLower();
    for (const QChar c : folded) {
        if (c.isLetterOrNumber()) {
            word += c;
        } else if (!word.isEmpty()) {
            words += word;
            word.clear();
        }
    }
    // A word that ends the text has no separator after it to close it.
    if (!word.isEmpty())
        words += word;
    return words;
}

QStringList TypedWords(QStringView typed) {
    return SearchWords(typed).mid(0, MaxSearchWords);
}

QString KindWordOfRow(SheetRow row) {
    return QStringLiteral("row%1").arg(RowIndex(row));
}
