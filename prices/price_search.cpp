#include "price_search.h"

#include "search_order.h"
#include "search_text.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace {

// Of the candidates, the first as the order ranks those of one group: the
// shorter model, then the lower price in у.е. (none where the rate, bound as
// NULL, converts nothing).
const QString RankedQuery =
    QStringLiteral("SELECT i.id, l.supplier, i.category, i.model, i.price, i.currency, i.article,"
                   "       CASE i.currency WHEN 'ue' THEN i.price ELSE i.price / :rate END AS ue"
                   " FROM (SELECT rowid AS id FROM price_words WHERE price_words MATCH :match"
                   "       LIMIT :candidates) AS c"
                   " JOIN price_item i ON i.id = c.id"
                   " JOIN price_list l ON l.id = i.list_id"
                   " ORDER BY length(i.model), ue IS NULL, coalesce(ue, i.price), i.model"
                   " LIMIT :limit");

// The items fetched so far, each once.
class Fetch {
public:
    Fetch(QSqlDatabase& database, double rate)
        : database_(database),
          rate_(rate != 0 && std::isfinite(rate) ? QVariant(rate)
                                                 : QVariant(QMetaType::fromType<double>())) {}

    std::optional<QString> append(const QString& match, qsizetype limit) {
        QSqlQuery query(database_);
        query.setForwardOnly(true);
        query.prepare(RankedQuery);
        query.bindValue(QStringLiteral(":rate"), rate_);
        query.bindValue(QStringLiteral(":match"), match);
        query.bindValue(QStringLiteral(":candidates"), RankedCandidates);
        query.bindValue(QStringLiteral(":limit"), limit);
        if (!query.exec())
            return QStringLiteral("поиск не удался: %1").arg(query.lastError().text());
        while (query.next()) {
            if (ids_.contains(query.value(0).toLongLong()))
                continue;
            ids_.insert(query.value(0).toLongLong());
            const Currency currency =
                query.value(5).toString() == u"tenge" ? Currency::Tenge : Currency::Ue;
            found.append({query.value(1).toString(),
                          {query.value(2).toString(), query.value(3).toString(),
                           query.value(4).toDouble(), currency, query.value(6).toString()}});
        }
        return std::nullopt;
    }

    QList<FoundItem> found;

private:
    QSqlDatabase& database_;
    QVariant rate_;
    QSet<qint64> ids_;
};

// Each word a quoted term, a prefix or a whole word; a word is letters and
// digits only, so it cannot close its quotes.
QString Terms(const QStringList& words, bool prefixes) {
    QStringList terms;
    for (const QString& word : words)
        terms += u'"' + word + (prefixes ? QStringLiteral("\"*") : QStringLiteral("\""));
    return QStringLiteral("{model article} : (%1)").arg(terms.join(QStringLiteral(" AND ")));
}

// The query of each group of the order, in its order.
QStringList GroupMatches(const QStringList& words, std::optional<SheetRow> kindRow) {
    const QString whole = u'(' + Terms(words, false) + u')';
    const QString prefixes = QStringLiteral("(%1 NOT %2)").arg(Terms(words, true), whole);
    if (!kindRow)
        return {whole, prefixes};
    const QString kind = QStringLiteral("kind : \"%1\"").arg(KindWordOfRow(*kindRow));
    return {kind + QStringLiteral(" AND ") + whole, whole + QStringLiteral(" NOT ") + kind,
            kind + QStringLiteral(" AND ") + prefixes, prefixes + QStringLiteral(" NOT ") + kind};
}

// The items matching the words whose articles are those of the found ones:
// the same article from other suppliers, which stands beside them.
QString SameArticles(const QStringList& words, const QList<FoundItem>& found) {
    QStringList articles;
    for (const FoundItem& each : found) {
        const QStringList articleWords = SearchWords(each.item.article);
        if (!articleWords.isEmpty())
            articles +=
                QStringLiteral("(\"%1\")").arg(articleWords.join(QStringLiteral("\" AND \"")));
    }
    if (articles.isEmpty())
        return {};
    articles.removeDuplicates();
    return QStringLiteral("%1 AND article : (%2)")
        .arg(Terms(words, true), articles.join(QStringLiteral(" OR ")));
}

} // namespace

QString WordsQuery(QStringView typed) {
    const QStringList words = TypedWords(typed);
    return words.isEmpty() ? QString() : Terms(words, true);
}

std::variant<QList<FoundItem>, QString>
SearchPrices(PriceStore& store, QStringView typed, std::optional<int> row, int limit, double rate) {
    const QStringList words = TypedWords(typed);
    if (words.isEmpty() || limit <= 0)
        return QList<FoundItem>();
    auto opened = store.database();
    if (QString* reason = std::get_if<QString>(&opened))
        return *reason;
    Fetch fetch(std::get<QSqlDatabase>(opened), rate);
    for (const QString& match : GroupMatches(words, KindRow(row))) {
        if (fetch.found.size() >= limit)
            break;
        if (const auto reason = fetch.append(match, limit - fetch.found.size()))
            return *reason;
    }
    // A group cut at the limit may have left out the found articles' others.
    if (fetch.found.size() >= limit) {
        if (const QString same = SameArticles(words, fetch.found); !same.isEmpty()) {
            if (const auto reason = fetch.append(same, RankedCandidates))
                return *reason;
        }
    }
    RankFound(fetch.found, typed, row, rate);
    if (fetch.found.size() > limit)
        fetch.found.resize(limit);
    return fetch.found;
}
