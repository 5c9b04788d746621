/*
 * Turns a price sheet into JSON bytes and back. Writing puts the sheet's texts, quantity and rows
 * into one object, with a word for how far the totals had been computed instead of the totals
 * themselves. Reading begins with a fresh start sheet, gives it the caller's report options and
 * date flag, and lets a Reader fill in the rest. The reading steps return an empty string on
 * success and a Russian reason otherwise, and the totals step comes last because it computes from
 * what the others filled in. A refused sheet is dropped whole, so no caller sees it half filled.
 */
#include "configuration_text.h"

#include "currency.h"
#include "key_entry.h"
#include "totals.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString FormatName = u"zelvan-configuration"_s;

// How far the totals had been computed: a fresh sheet shows them empty, and
// moving the number of computers alone computes only its totals.
QString TotalsState(const PriceSheet& sheet) {
    if (!sheet.grandTotal.ue.isEmpty())
        return u"all"_s;
    return sheet.quantityTotal.ue.isEmpty() ? u"none"_s : u"quantity"_s;
}

// A price that was not typed is written as null, which readTyped turns back into an empty
// optional.
QJsonValue TypedName(const std::optional<Currency>& typed) {
    if (!typed)
        return QJsonValue::Null;
    return *typed == Currency::Ue ? u"ue"_s : u"tenge"_s;
}

// The row carries its own index, so reading goes by that number and not by the place in the array.
QJsonObject RowObject(const ComponentRow& row, int index) {
    return {
        {u"row"_s, index},       {u"category"_s, row.category}, {u"model"_s, row.model},
        {u"ue"_s, row.price.ue}, {u"tenge"_s, row.price.tenge}, {u"typed"_s, TypedName(row.typed)}};
}

// A text from a file may be as long as the file.
QString Shown(const QString& text) {
    constexpr qsizetype Longest = 30;
    return text.size() <= Longest ? text : text.first(Longest) + u'…';
}

// Reading: each step either fills the sheet or names what it refuses.
class Reader {
public:
    // Both references are kept, not copied: the root object and the sheet must outlive the Reader.
    Reader(const QJsonObject& root, PriceSheet& sheet) : root_(root), sheet_(sheet) {}

    QString read() {
        if (root_.value(u"format"_s).toString() != FormatName)
            return u"это не файл расчёта Zelvan"_s;
        const QJsonValue version = root_.value(u"version"_s);
        // The version must be a whole number from 1 up: 0, 1.5 and the text "1" all stop here,
        // while 2 passes and is refused below as newer than ConfigurationVersion.
        if (!version.isDouble() || version.toDouble() < 1 ||
            version.toDouble() != std::floor(version.toDouble()))
            return u"не указана версия формата"_s;
        if (version.toDouble() > ConfigurationVersion)
            return u"файл записан более новой версией программы (формат %1)"_s.arg(
                version.toDouble());
        // The braces run the steps from left to right, and all of them run even after one has
        // refused; the earliest refusal is the one reported.
        return first({readHeader(), readQuantity(), readRows(), readTotals()});
    }

private:
    static QString first(std::initializer_list<QString> errors) {
        for (const QString& error : errors) {
            if (!error.isEmpty())
                return error;
        }
        return {};
    }

    // A text that is absent keeps the start value.
    QString text(const QJsonObject& object, const QString& key, QString& into,
                 const QString& what) {
        const QJsonValue value = object.value(key);
        if (value.isUndefined())
            return {};
        if (!value.isString())
            return u"%1: ожидался текст"_s.arg(what);
        // The length is checked before the assignment, so a refused text leaves the target as it
        // was.
        if (value.toString().size() > MaxModelLength)
            return u"%1: текст длиннее %2 знаков"_s.arg(what).arg(MaxModelLength);
        into = value.toString();
        return {};
    }

    QString readHeader() {
        SheetHeader& header = sheet_.header;
        return first({text(root_, u"customer"_s, header.customer, u"покупатель"_s),
                      text(root_, u"date"_s, header.date, u"дата"_s),
                      text(root_, u"rate"_s, header.rate, u"курс"_s)});
    }

    QString readQuantity() {
        const QJsonValue value = root_.value(u"quantity"_s);
        if (value.isUndefined())
            return {};
        // Anything but a number becomes -1 here, and isDouble() refuses it whatever MinQuantity
        // is. A fraction such as 2.5 fails the comparison with its floor. Only a whole number
        // within the limits reaches the cast to int.
        const double quantity = value.toDouble(-1);
        if (!value.isDouble() || quantity < MinQuantity || quantity > MaxQuantity ||
            quantity != std::floor(quantity))
            return u"количество компьютеров %1 вне пределов от %2 до %3"_s
                .arg(value.isDouble() ? QString::number(quantity) : u"не число"_s)
                .arg(MinQuantity)
                .arg(MaxQuantity);
        sheet_.quantity = static_cast<int>(quantity);
        return {};
    }

    QString readRows() {
        const QJsonValue rows = root_.value(u"rows"_s);
        if (rows.isUndefined())
            return {};
        if (!rows.isArray())
            return u"строки: ожидался список"_s;
        // Rows the list leaves out keep their start values. When two entries name the same row,
        // the later one writes over the texts it carries.
        for (const QJsonValue& entry : rows.toArray()) {
            if (const QString error = readRow(entry); !error.isEmpty())
                return error;
        }
        return {};
    }

    QString readRow(const QJsonValue& entry) {
        if (!entry.isObject())
            return u"строка: ожидался объект"_s;
        const QJsonObject object = entry.toObject();
        // A missing or non-numeric row number becomes -1 and is refused with the negative ones.
        // The check has to come before the index is used on sheet_.rows.
        const double index = object.value(u"row"_s).toDouble(-1);
        if (index < 0 || index >= RowCount || index != std::floor(index))
            return u"номер строки %1 вне пределов от 0 до %2"_s
                .arg(object.value(u"row"_s).toVariant().toString())
                .arg(RowCount - 1);
        const int row = static_cast<int>(index);
        const QString where = u"строка %1"_s.arg(row);
        ComponentRow& component = sheet_.rows[row];
        // The category is read into a copy, while the other texts go straight into the row: a
        // changed category may enter the sheet only through SetCategoryText, which can refuse it.
        QString category = component.category;
        if (QString error =
                first({text(object, u"category"_s, category, where + u", категория"_s),
                       text(object, u"model"_s, component.model, where + u", модель"_s),
                       text(object, u"ue"_s, component.price.ue, where + u", цена в у.е."_s),
                       text(object, u"tenge"_s, component.price.tenge, where + u", цена в тенге"_s),
                       readTyped(object.value(u"typed"_s), component, where)});
            !error.isEmpty())
            return error;
        // Both price texts are checked after reading, whichever of them was typed, so a price the
        // entry left out is checked too, with the value the row already had.
        for (const Currency currency : {Currency::Ue, Currency::Tenge}) {
            if (const QString& price = component.price.in(currency);
                !IsSheetPriceText(price, currency))
                return u"%1, цена в %2: «%3» не цена меньше %4"_s.arg(
                    where, currency == Currency::Ue ? u"у.е."_s : u"тенге"_s, Shown(price),
                    QString::number(qint64(PriceLimit(currency))));
        }
        // A category equal to the one the row already has skips the setter, so an entry that
        // leaves it out or repeats it cannot be refused here.
        if (category != component.category && !SetCategoryText(sheet_, row, category))
            return u"%1: категория «%2» не может стоять в этой строке"_s.arg(where, category);
        return {};
    }

    // An absent key and a null both clear the mark, so unlike the texts it does not keep an
    // earlier value.
    static QString readTyped(const QJsonValue& value, ComponentRow& row, const QString& where) {
        if (value.isUndefined() || value.isNull())
            row.typed.reset();
        else if (value == u"ue"_s)
            row.typed = Currency::Ue;
        else if (value == u"tenge"_s)
            row.typed = Currency::Tenge;
        else
            return u"%1: неизвестная валюта ввода"_s.arg(where);
        return {};
    }

    QString readTotals() {
        // A missing or non-text state counts as "none", which leaves the totals as the start sheet
        // has them. Any other unknown word is refused.
        const QString state = root_.value(u"totals"_s).toString(u"none"_s);
        if (state == u"all")
            ComputeTotals(sheet_);
        else if (state == u"quantity")
            ComputeQuantityTotals(sheet_);
        else if (state != u"none")
            return u"неизвестное состояние итогов «%1»"_s.arg(state);
        return {};
    }

    const QJsonObject& root_;
    PriceSheet& sheet_;
};

} // namespace

QByteArray ConfigurationJson(const PriceSheet& sheet) {
    QJsonArray rows;
    for (int row = 0; row < RowCount; ++row)
        rows.append(RowObject(sheet.rows[row], row));
    const QJsonObject root{{u"format"_s, FormatName},
                           {u"version"_s, ConfigurationVersion},
                           {u"customer"_s, sheet.header.customer},
                           {u"date"_s, sheet.header.date},
                           {u"rate"_s, sheet.header.rate},
                           {u"quantity"_s, sheet.quantity},
                           {u"totals"_s, TotalsState(sheet)},
                           {u"rows"_s, rows}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::variant<PriceSheet, QString> ReadConfigurationJson(QByteArrayView json,
                                                        const PriceSheet& settings) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &error);
    // A null document means the bytes did not parse, and the offset tells where parsing stopped.
    // Valid JSON with an array at the top gets past this and is refused by the next check.
    if (document.isNull())
        return u"файл повреждён или обрезан (ошибка в байте %1)"_s.arg(error.offset);
    if (!document.isObject())
        return u"это не файл расчёта Zelvan"_s;
    PriceSheet sheet = StartSheet();
    sheet.reportOptions = settings.reportOptions;
    sheet.insertDate = settings.insertDate;
    // The root needs a name of its own, since the Reader holds only a reference to it while read()
    // runs.
    const QJsonObject root = document.object();
    if (const QString refused = Reader(root, sheet).read(); !refused.isEmpty())
        return refused;
    return sheet;
}
