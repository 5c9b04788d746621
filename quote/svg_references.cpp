#include "svg_references.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

using namespace Qt::StringLiterals;

namespace {

// Long enough to recognise the link, short enough for one line.
constexpr qsizetype ShownLinkChars = 60;

QString OutsideLink(QStringView link) {
    const QString shown = link.size() > ShownLinkChars ? link.left(ShownLinkChars).toString() + u'…'
                                                       : link.toString();
    return u"логотип SVG ссылается на «%1» вне своего файла; нужен логотип без внешних ссылок"_s
        .arg(shown);
}

bool PointsInside(QStringView link) {
    return link.startsWith(u'#') || link.startsWith(u"data:", Qt::CaseInsensitive);
}

// A style's url(...) may name a paint server of the same file only; @import
// would bring in a sheet from elsewhere.
std::optional<QString> CssReference(QStringView css) {
    if (css.contains(u"@import", Qt::CaseInsensitive))
        return u"логотип SVG подключает внешнюю таблицу стилей (@import)"_s;
    if (!css.contains(u"url", Qt::CaseInsensitive))
        return std::nullopt;
    static const QRegularExpression url(uR"(url\s*\(\s*['"]?([^'")]*))"_s,
                                        QRegularExpression::CaseInsensitiveOption);
    for (const auto& match : url.globalMatch(css.toString())) {
        if (!match.capturedView(1).startsWith(u'#'))
            return OutsideLink(match.capturedView(1));
    }
    return std::nullopt;
}

// The prefix does not matter: "xlink:href", "href" and "x:href" under a
// prefix of the file's own are all links.
bool IsLink(QStringView qualifiedName) {
    return qualifiedName.mid(qualifiedName.lastIndexOf(u':') + 1) == u"href";
}

std::optional<QString> ElementReference(const QXmlStreamReader& xml) {
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (IsLink(attribute.qualifiedName()) && !PointsInside(attribute.value()))
            return OutsideLink(attribute.value());
        if (auto why = CssReference(attribute.value()))
            return why;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> SvgOutsideReference(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    // Qt's SVG reader reads without namespaces: so does this check, and
    // both see the same names.
    xml.setNamespaceProcessing(false);
    int styleDepth = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return u"логотип SVG объявляет DOCTYPE, а его сущности могут читать другие файлы"_s;
        case QXmlStreamReader::ProcessingInstruction:
            if (xml.processingInstructionTarget() == u"xml-stylesheet")
                return u"логотип SVG подключает внешнюю таблицу стилей (xml-stylesheet)"_s;
            break;
        case QXmlStreamReader::StartElement:
            if (auto why = ElementReference(xml))
                return why;
            styleDepth += xml.qualifiedName() == u"style";
            break;
        case QXmlStreamReader::EndElement:
            styleDepth -= xml.qualifiedName() == u"style";
            break;
        case QXmlStreamReader::Characters:
            if (styleDepth > 0) {
                if (auto why = CssReference(xml.text()))
                    return why;
            }
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        return u"изображение логотипа не открывается: файл повреждён"_s;
    return std::nullopt;
}
