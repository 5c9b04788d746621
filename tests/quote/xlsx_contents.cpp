/*
 * Reads an XLSX book into plain values that tests can compare. ReadXlsx() opens the archive, lists
 * its entries and takes out the pictures, then loads the shared strings and the styles, because
 * cells in the sheet refer to both by index. ReadSheet() resolves those indexes and fills cells
 * and column widths. Parts are read whole through Entry(), where a missing part comes back empty
 * and so yields empty lists further on.
 */
#include "xlsx_contents.h"

#include <QFile>
#include <QXmlStreamReader>
#include <zip.h>

using namespace Qt::StringLiterals;

namespace {

// ECMA-376's built-in number formats that a writer may refer to by number.
const QMap<int, QString> BuiltInFormats = {
    {0, u"General"_s}, {1, u"0"_s}, {2, u"0.00"_s}, {3, u"#,##0"_s}, {4, u"#,##0.00"_s}};

// Closes the archive on each way out of a function. zip_discard() drops the handle without writing
// anything back. Don't copy an Archive: both copies would close the same handle.
struct Archive {
    zip_t* handle = nullptr;
    ~Archive() {
        if (handle)
            zip_discard(handle);
    }
};

// Gives the unpacked bytes, or an empty array when the entry is missing, can't be opened or yields
// fewer bytes than its stated size. An empty entry looks the same as a missing one.
QByteArray Entry(zip_t* archive, const QString& name) {
    zip_stat_t stat;
    if (zip_stat(archive, name.toUtf8().constData(), 0, &stat) != 0)
        return {};
    zip_file_t* file = zip_fopen(archive, name.toUtf8().constData(), 0);
    if (!file)
        return {};
    QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
    const zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    return read == zip_int64_t(stat.size) ? bytes : QByteArray();
}

QString Attribute(const QXmlStreamReader& xml, const char* name) {
    return xml.attributes().value(QLatin1StringView(name)).toString();
}

// Each si element takes one place even if it has no text, since cells refer to strings by
// position. Its t pieces are joined, so formatted text split into "Ab" and "c" becomes "Abc".
QStringList SharedStrings(const QByteArray& part) {
    QStringList strings;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"si")
            strings.append(QString());
        else if (xml.name() == u"t" && !strings.isEmpty())
            strings.last() += xml.readElementText();
    }
    return strings;
}

struct Style {
    QString numberFormat;
    bool bold = false;
};

// The cell styles in order, with the format code and the boldness of their
// font; the fonts and the cell styles are told apart by their lists.
QList<Style> Styles(const QByteArray& part) {
    QMap<int, QString> formats = BuiltInFormats;
    QList<bool> boldFonts;
    QList<Style> styles;
    // The list opened last. Font and xf elements also occur in other lists, and counting those
    // would shift the indexes that fontId and the cells rely on.
    QString list;
    QXmlStreamReader xml(part);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        if (name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs" || name == u"dxfs")
            list = name.toString();
        else if (name == u"numFmt")
            formats[Attribute(xml, "numFmtId").toInt()] = Attribute(xml, "formatCode");
        else if (name == u"font" && list == u"fonts")
            boldFonts.append(false);
        else if (name == u"b" && list == u"fonts")
            boldFonts.last() = true;
        else if (name == u"xf" && list == u"cellXfs")
            styles.append({formats.value(Attribute(xml, "numFmtId").toInt()),
                           boldFonts.value(Attribute(xml, "fontId").toInt())});
    }
    return styles;
}

QStringList SheetNames(const QByteArray& workbook) {
    QStringList names;
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"sheet")
            names.append(Attribute(xml, "name"));
    }
    return names;
}

// A cell is recorded when its v element comes, with the reference, type and style remembered from
// the c element before it. A cell that has a style but no value is therefore left out.
void ReadSheet(const QByteArray& part, const QStringList& strings, const QList<Style>& styles,
               XlsxContents& contents) {
    QXmlStreamReader xml(part);
    QString reference;
    QString type;
    Style style;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"col") {
            // One col element covers a range counted from 1 with both ends included: min 2 and max
            // 4 set the keys 1, 2 and 3.
            for (int column = Attribute(xml, "min").toInt();
                 column <= Attribute(xml, "max").toInt(); ++column)
                contents.widths[column - 1] = Attribute(xml, "width").toDouble();
        } else if (xml.name() == u"c") {
            reference = Attribute(xml, "r");
            type = Attribute(xml, "t");
            // A cell without an s attribute gets style 0, as the empty text converts to 0.
            style = styles.value(Attribute(xml, "s").toInt());
        } else if (xml.name() == u"v") {
            const QString value = xml.readElementText();
            // For the type "s" the value is an index: 3 means the fourth shared string. A cell
            // counts as a number only if it has no t attribute.
            const bool isString = type == u"s"_s;
            contents.cells[reference] = {isString ? strings.value(value.toInt()) : value,
                                         type.isEmpty(), style.numberFormat, style.bold};
        }
    }
}

} // namespace

XlsxContents ReadXlsx(const QString& path) {
    XlsxContents contents;
    int error = 0;
    Archive archive;
    // ZIP_CHECKCONS adds stricter consistency checks, so a book with a damaged directory is
    // reported as an error.
    archive.handle =
        zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive.handle) {
        contents.error = u"not a zip archive (libzip error %1)"_s.arg(error);
        return contents;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.handle, 0); ++i)
        contents.entries.append(QString::fromUtf8(zip_get_name(archive.handle, i, 0)));
    for (const QString& entry : std::as_const(contents.entries)) {
        if (entry.startsWith(u"xl/media/"_s))
            contents.media[entry] = Entry(archive.handle, entry);
    }
    contents.sheetNames = SheetNames(Entry(archive.handle, u"xl/workbook.xml"_s));
    const QByteArray sheet = Entry(archive.handle, u"xl/worksheets/sheet1.xml"_s);
    // The entries, pictures and sheet names read so far stay in the result beside the error.
    if (sheet.isEmpty()) {
        contents.error = u"no first sheet"_s;
        return contents;
    }
    ReadSheet(sheet, SharedStrings(Entry(archive.handle, u"xl/sharedStrings.xml"_s)),
              Styles(Entry(archive.handle, u"xl/styles.xml"_s)), contents);
    return contents;
}

// Opens the archive anew on each call, and gives no reason for a failure: an unreadable book and a
// missing part both come back empty.
QByteArray ReadXlsxPart(const QString& path, const QString& part) {
    Archive archive;
    archive.handle = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
    return archive.handle ? Entry(archive.handle, part) : QByteArray();
}
