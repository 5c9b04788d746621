/*
 * Turns typed text into an FTS5 query and reads the matching items from the store in ranked order.
 * SearchPrices takes the word terms from WordsQuery; for a row with a kind it queries for items of
 * that kind and then, if there is room, for the others, AppendFound adding both to one list. A
 * failure at any step returns its reason in place of the items found so far.
 */
#include "price_search.h"

#include "search_text.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// The first candidates in the index's order, the shortest models first.
const QString RankedQuery =
    QStringLiteral("SELECT l.supplier, i.category, i.model, i.price, i.currency, i.article"
                   " FROM (SELECT rowid AS id FROM price_words WHERE price_words MATCH :match"
                   "       LIMIT :candidates) AS c"
                   " JOIN price_item i ON i.id = c.id"
                   " JOIN price_list l ON l.id = i.list_id"
                   " ORDER BY length(i.model), i.model"
                   " LIMIT :limit");

// Adds at most limit items behind those already in found; returns nothing on success, else the
// reason. The candidates are cut before the join and the sort, so a short model beyond the first
// 2000 matches is not ranked.
std::optional<QString> AppendFound(QSqlDatabase& database, const QString& match, int limit,
                                   QList<FoundItem>& found) {
    QSqlQuery query(database);
    query.setForwardOnly(true);
    query.prepare(RankedQuery);
    query.bindValue(QStringLiteral(":match"), match);
    query.bindValue(QStringLiteral(":candidates"), RankedCandidates);
    query.bindValue(QStringLiteral(":limit"), limit);
    if (!query.exec())
        return QStringLiteral("поиск не удался: %1").arg(query.lastError().text());
    while (query.next()) {
        const Currency currency =
            query.value(4).toString() == u"tenge" ? Currency::Tenge : Currency::Ue;
        found.append({query.value(0).toString(),
                      {query.value(1).toString(), query.value(2).toString(),
                       query.value(3).toDouble(), currency, query.value(5).toString()}});
    }
    return std::nullopt;
}

// The free rows take any category: no kind of theirs comes first.
bool HasKind(std::optional<int> row) {
    // The range is tested first, so CategoryEditingOf is asked only about rows that exist.
    return row && *row >= 0 && *row < RowCount && CategoryEditingOf(*row) != CategoryEditing::Free;
}

} // namespace

QString WordsQuery(QStringView typed) {
    QStringList words = SearchWords(typed);
    if (words.isEmpty())
        return {};
    words = words.mid(0, MaxSearchWords);
    QStringList terms;
    // A word is letters and digits only, so it cannot close its quotes.
    for (const QString& word : std::as_const(words))
        terms += u'"' + word + QStringLiteral("\"*");
    // The words logi and m90 give {model article} : ("logi"* AND "m90"*). The column filter keeps
    // typed words from matching the kind column.
    return QStringLiteral("{model article} : (%1)").arg(terms.join(QStringLiteral(" AND ")));
}

std::variant<QList<FoundItem>, QString> SearchPrices(PriceStore& store, QStringView typed,
                                                     std::optional<int> row, int limit) {
    const QString words = WordsQuery(typed);
    // SQLite takes a negative LIMIT as no limit at all, so such a value must not reach the query.
    if (words.isEmpty() || limit <= 0)
        return QList<FoundItem>();
    auto opened = store.database();
    if (QString* reason = std::get_if<QString>(&opened))
        return *reason;
    QSqlDatabase& database = std::get<QSqlDatabase>(opened);
    QList<FoundItem> found;
    if (!HasKind(row)) {
        if (const std::optional<QString> reason = AppendFound(database, words, limit, found))
            return *reason;
        return found;
    }
    const QString kind = QStringLiteral("kind : \"%1\"").arg(KindWordOfRow(*row));
    if (const std::optional<QString> reason =
            AppendFound(database, kind + QStringLiteral(" AND ") + words, limit, found))
        return *reason;
    // NOT keeps the kind's items from coming twice. With a limit of 20 and 7 found, this asks for
    // 13 more, which stay behind the 7 even where their models are shorter.
    if (found.size() < limit) {
        if (const std::optional<QString> reason =
                AppendFound(database, words + QStringLiteral(" NOT ") + kind,
                            limit - static_cast<int>(found.size()), found))
            return *reason;
    }
    return found;
}
