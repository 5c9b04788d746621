#include "import_proposals.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr auto Caseless =
    QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

// Legal forms of Kazakhstan and its neighbours, as titles and file names write them.
const QString LegalForm = u"(?:ТОО|TOO|ТОВ|ООО|ОАО|ЗАО|ПАО|АО|ИП|ЧП|LLP|LLC|Ltd)"_s;
const QString Opening = u"[«\"“„]"_s;
const QString Closing = u"[»\"”“]"_s;

// A longer name is a sentence, not a supplier.
constexpr qsizetype LongestName = 60;

// The title block, or, where the operator chose no header row, the rows above
// the items.
SourceRows TitleBlock(const SourceRows& rows, const ColumnMapping& mapping) {
    const int end = mapping.headerLine > 0 ? mapping.headerLine : mapping.firstDataLine;
    SourceRows title;
    for (const SourceRow& row : rows) {
        if (row.line < end)
            title += row;
    }
    return title;
}

QString CellAt(const SourceRow& row, int column) {
    return column >= 0 && column < row.cells.size() ? row.cells[column] : QString();
}

// The one currency the texts name, none if they name none or both.
std::optional<Currency> OneCurrencyOf(const QStringList& texts) {
    QList<Currency> named;
    for (const QString& text : texts) {
        for (const Currency currency : CurrenciesNamed(text)) {
            if (!named.contains(currency))
                named += currency;
        }
    }
    return named.size() == 1 ? std::optional(named.front()) : std::nullopt;
}

// The name without surrounding blanks, quotes and punctuation; empty if it
// has no letter or is too long to be a name.
QString CleanName(QString name) {
    // A point at the end may close an initial ("ИП Иванов А.А.").
    static const QRegularExpression edges(u"^[\\s«»\"“”„.,;:\\-–—]+|[\\s«»\"“”„,;:\\-–—]+$"_s);
    name = name.simplified().remove(edges);
    const bool letter =
        std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); });
    return letter && name.size() <= LongestName ? name : QString();
}

// A quoted name after a legal form or the list's own name.
QString QuotedName(const QString& text) {
    static const QRegularExpression quoted(
        u"(?:\\b%1\\b|прайс(?:[\\s-]*лист)?|price(?:[\\s-]*list)?)"
        u"\\s*%2([^»\"”“]+)%3"_s.arg(LegalForm, Opening, Closing),
        Caseless);
    return CleanName(quoted.match(text).captured(1));
}

// The words after a legal form, up to a punctuation mark, a number or a word
// that starts the rest of a title ("на 21.12.2026", "г. Алматы").
QString NameAfterLegalForm(const QString& text) {
    static const QRegularExpression named(u"\\b%1\\s+([^,;:()|]+)"_s.arg(LegalForm), Caseless);
    static const QRegularExpression rest(
        u"\\s(?:на|от|по|для|г|прайс|цены|price)\\b.*$|\\s\\d.*$"_s, Caseless);
    QString name = named.match(text).captured(1);
    return CleanName(name.remove(rest));
}

// The rest of a line labelled as the supplier: "Поставщик: ТОО «Гамма»".
QString LabelledName(const QString& text) {
    static const QRegularExpression labelled(
        u"^\\s*(?:поставщик|продавец|компания|организация|фирма|supplier|vendor)\\s*[:\\-–—]\\s*(.+)$"_s,
        Caseless);
    const QString value = labelled.match(text).captured(1);
    if (value.isEmpty())
        return {};
    for (const QString& name : {QuotedName(value), NameAfterLegalForm(value)}) {
        if (!name.isEmpty())
            return name;
    }
    static const QRegularExpression quotes(u"[«»\"“”„]"_s);
    static const QRegularExpression legalForm(u"^%1\\s+"_s.arg(LegalForm), Caseless);
    return CleanName(QString(value).remove(quotes).remove(legalForm));
}

QString NameInText(const QString& text) {
    for (const auto read : {LabelledName, QuotedName, NameAfterLegalForm}) {
        if (const QString name = read(text); !name.isEmpty())
            return name;
    }
    return {};
}

// Words of a file's name that say it is a price list, or how new it is.
bool IsNoiseWord(const QString& word) {
    static const QRegularExpression noise(
        u"^(?:%1|price|prices|pricelist|list|прайс|прайслист|лист|цены|цена|от|на|new|новый|"
        u"copy|копия)$"_s.arg(LegalForm),
        Caseless);
    return noise.match(word).hasMatch();
}

bool IsNumber(const QString& word) {
    return !word.isEmpty() &&
           std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isDigit(); });
}

QString Folded(const QString& name) {
    return name.toCaseFolded().replace(u'ё', u'е');
}

} // namespace

std::optional<Currency> ProposedCurrency(const SourceRows& rows, const ColumnMapping& mapping) {
    if (mapping.price >= 0) {
        // The header cell and the one below it, where a second header row stands.
        QStringList column;
        for (const SourceRow& row : rows) {
            if (row.line >= mapping.headerLine && row.line < mapping.firstDataLine)
                column += CellAt(row, mapping.price);
        }
        if (const std::optional<Currency> named = OneCurrencyOf(column))
            return named;
    }
    QStringList title;
    for (const SourceRow& row : TitleBlock(rows, mapping))
        title += row.cells;
    return OneCurrencyOf(title);
}

QString SupplierInTitle(const SourceRows& rows, const ColumnMapping& mapping) {
    for (const SourceRow& row : TitleBlock(rows, mapping)) {
        for (const QString& cell : row.cells) {
            if (const QString name = NameInText(ReadPart(cell).toString().simplified());
                !name.isEmpty())
                return name;
        }
    }
    return {};
}

QString SupplierInFileName(const QString& path) {
    static const QRegularExpression separators(u"[\\s_.,()\\[\\]]+"_s);
    QStringList kept;
    for (const QString& token :
         QFileInfo(path).completeBaseName().split(separators, Qt::SkipEmptyParts)) {
        QStringList parts = token.split(u'-', Qt::SkipEmptyParts);
        parts.removeIf([](const QString& part) { return IsNoiseWord(part) || IsNumber(part); });
        if (!parts.isEmpty())
            kept += parts.join(u'-');
    }
    return CleanName(kept.join(u' '));
}

QList<KnownSupplier> KnownSuppliers(PriceStore& store) {
    QList<KnownSupplier> known;
    const auto lists = store.lists();
    if (const auto* stored = std::get_if<QList<PriceListInfo>>(&lists)) {
        for (const PriceListInfo& list : *stored)
            known.append(
                {list.supplier, store.profile(list.supplier).value_or(SupplierProfile{}).settings});
    }
    return known;
}

QString ProposedSupplier(const SourceRows& rows, const ColumnMapping& mapping, const QString& path,
                         const QList<KnownSupplier>& known) {
    const QString inTitle = SupplierInTitle(rows, mapping);
    const QString inFileName = SupplierInFileName(path);
    for (const QString& name : {inTitle, inFileName}) {
        const auto same =
            std::find_if(known.cbegin(), known.cend(), [&](const KnownSupplier& supplier) {
                return !name.isEmpty() && Folded(supplier.name) == Folded(name);
            });
        if (same != known.cend())
            return same->name;
    }
    // A header of its own is how a supplier's file is known again; one that
    // several suppliers share tells none of them.
    QStringList byHeader;
    for (const KnownSupplier& supplier : known) {
        const std::optional<ColumnMapping>& columns = supplier.settings.columns;
        if (columns && !columns->header.isEmpty() && MappingFits(rows, *columns))
            byHeader += supplier.name;
    }
    if (byHeader.size() == 1)
        return byHeader.front();
    return !inTitle.isEmpty() ? inTitle : inFileName;
}
