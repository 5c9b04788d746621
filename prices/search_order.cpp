/*
 * Weighs each found item once, sorts by the weights, then draws the items of one article together.
 * RankFound is the entry: it cuts the typed text into words, asks KindRow for the row's kind and
 * has RankOf build one Rank per item. The ranks point into the caller's list and the article
 * groups point into the sorted ranks, so neither may change until the new list is complete.
 */
#include "search_order.h"

#include "currency.h"
#include "row_kinds.h"
#include "search_text.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <vector>

namespace {

// What the rules weigh of one item.
struct Rank {
    MatchGroup group;
    qsizetype modelLength;
    bool unconverted; // a тенге price the rate converts nothing of
    double price;     // in у.е., or the тенге figure where unconverted
    const FoundItem* found;

    auto cheapness() const { return std::tie(unconverted, price); }
    // std::sort needs a strict order, which NaN would break, as it compares false with every
    // number; RankOf has replaced it by then. False sorts before true, so converted prices come
    // first.
    bool operator<(const Rank& other) const {
        return std::tie(group, modelLength, unconverted, price, found->item.model,
                        found->supplier) < std::tie(other.group, other.modelLength,
                                                    other.unconverted, other.price,
                                                    other.found->item.model, other.found->supplier);
    }
};

// A typed word may stand in the model or the article, in any order. For "gtx 16" the model "GTX
// 1660" fails, as "16" is only the beginning of "1660". With no typed words the answer is true.
bool HoldsAsWholeWords(const PriceItem& item, const QStringList& typedWords) {
    const QStringList words = SearchWords(item.model) + SearchWords(item.article);
    return std::all_of(typedWords.cbegin(), typedWords.cend(),
                       [&words](const QString& word) { return words.contains(word); });
}

MatchGroup GroupOf(const PriceItem& item, const QStringList& typedWords,
                   std::optional<SheetRow> kindRow) {
    // Without the test of kindRow, an item of no kind would equal an absent row, both being
    // nullopt, and count as of the kind.
    const bool ofKind = kindRow && RowOfItem(item) == kindRow;
    if (HoldsAsWholeWords(item, typedWords))
        return ofKind ? MatchGroup::WholeWordsOfKind : MatchGroup::WholeWords;
    return ofKind ? MatchGroup::PrefixesOfKind : MatchGroup::Prefixes;
}

Rank RankOf(const FoundItem& found, const QStringList& typedWords, std::optional<SheetRow> kindRow,
            double rate) {
    const PriceItem& item = found.item;
    const std::optional<double> ue = item.currency == Currency::Ue
                                         ? std::optional(item.price)
                                         : ConvertedAmount(item.price, Currency::Tenge, rate);
    Rank rank{GroupOf(item, typedWords, kindRow), item.model.size(), !ue, ue.value_or(item.price),
              &found};
    // A price no number orders (NaN) goes last, as the largest.
    if (std::isnan(rank.price))
        rank.price = std::numeric_limits<double>::infinity();
    return rank;
}

// Articles are one whatever their case and the blanks around them.
QString ArticleKey(const PriceItem& item) {
    return item.article.trimmed().toCaseFolded();
}

} // namespace

std::optional<SheetRow> KindRow(std::optional<int> row) {
    const RowEntry* entry = row ? EntryOf(*row) : nullptr;
    if (!entry || entry->editing == CategoryEditing::Free)
        return std::nullopt;
    return entry->row;
}

void RankFound(QList<FoundItem>& found, QStringView typed, std::optional<int> row, double rate) {
    const QStringList typedWords = TypedWords(typed);
    const std::optional<SheetRow> kindRow = KindRow(row);
    std::vector<Rank> ranks;
    ranks.reserve(static_cast<std::size_t>(found.size()));
    for (const FoundItem& each : std::as_const(found))
        ranks.push_back(RankOf(each, typedWords, kindRow, rate));
    std::sort(ranks.begin(), ranks.end());

    // Each article's items, in their order, the cheapest first.
    QHash<QString, std::vector<const Rank*>> byArticle;
    for (const Rank& rank : ranks) {
        if (const QString key = ArticleKey(rank.found->item); !key.isEmpty())
            byArticle[key].push_back(&rank);
    }
    for (std::vector<const Rank*>& items : byArticle) {
        // Cheapness alone counts here, not the match group; the stable sort leaves equal prices in
        // rank order.
        std::stable_sort(items.begin(), items.end(), [](const Rank* a, const Rank* b) {
            return a->cheapness() < b->cheapness();
        });
    }

    QList<FoundItem> ordered;
    ordered.reserve(found.size());
    for (const Rank& rank : ranks) {
        const QString key = ArticleKey(rank.found->item);
        if (key.isEmpty()) {
            ordered.append(*rank.found);
            continue;
        }
        // The first of an article brings all of them; the others are placed.
        auto article = byArticle.find(key);
        // An article missing here was placed already, as every key that is not empty was entered
        // above. Ranks A (article x, price 12), B (no article) and C (article x, price 10) come
        // out as C, A, B.
        if (article == byArticle.end())
            continue;
        for (const Rank* item : *article)
            ordered.append(*item->found);
        byArticle.erase(article);
    }
    found = std::move(ordered);
}
