/*
 * Writes a price sheet's rate, three check boxes and date flag as settings text, and applies such
 * text to a sheet again. Reading goes from bytes to a decoded string and then line by line: a key
 * word picks the current key, the text after the equals sign is the value, and the pair changes
 * one part of the sheet. The current key is the only state kept between lines, so their order
 * matters. A line with no key so far or no value is passed over without an error.
 */
#include "settings_text.h"

#include "number_text.h"
#include "windows_1251.h"

#include <QList>
#include <QStringDecoder>
#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

enum class Key { None, Rate, ConfigurationOption, AssembledOption, QuantityOption, InsertDate };

struct KeyPattern {
    Key key;
    const char16_t* pattern;
};

// In this order: of several key words in one line the last one wins.
constexpr std::array KeyPatterns = {
    KeyPattern{Key::Rate, u"*Курс*"},
    KeyPattern{Key::ConfigurationOption, u"*СКомплектация*"},
    KeyPattern{Key::AssembledOption, u"*СКомпьютер*"},
    KeyPattern{Key::QuantityOption, u"*СКоличество*"},
    KeyPattern{Key::InsertDate, u"*ВДата*"},
};

const QString LineEnd = u"\r\n"_s;

// Only the blank is trimmed, never tabs or line ends.
QStringView TrimBlanks(QStringView text) {
    while (text.startsWith(u' '))
        text = text.sliced(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

// A line ends at CR LF, at CR alone or at LF alone; the last line counts
// whole, with or without its end.
QList<QStringView> Lines(QStringView text) {
    // The views point into the caller's text and copy nothing, so that text must outlive the list.
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        // CR LF is one end, not two: "a", CR LF, LF, "b" gives "a", an empty line and "b".
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

// The whole line is matched, the part after the equals sign included, and a hit doesn't stop the
// loop. Without a hit the current key comes back unchanged.
Key KeyOfLine(QStringView line, Key current) {
    for (const KeyPattern& entry : KeyPatterns) {
        if (TextMatches(line, entry.pattern))
            current = entry.key;
    }
    return current;
}

// Only 0, 1 and 2 are values of a check box; anything else leaves it.
void ApplyCheck(CheckValue& box, const QString& value) {
    // The range is tested before the cast, so the box keeps its old value on a number such as 3 or
    // on no number.
    const std::optional<qint16> rounded = RoundToInteger(TextToNumber(value));
    if (rounded && *rounded >= 0 && *rounded <= 2)
        box = static_cast<CheckValue>(*rounded);
}

void ApplyValue(PriceSheet& sheet, Key key, const QString& value, QDate today) {
    switch (key) {
    case Key::None:
        break;
    case Key::Rate:
        sheet.header.rate = value;
        break;
    case Key::ConfigurationOption:
        ApplyCheck(sheet.reportOptions.configuration, value);
        break;
    case Key::AssembledOption:
        ApplyCheck(sheet.reportOptions.assembled, value);
        break;
    case Key::QuantityOption:
        ApplyCheck(sheet.reportOptions.quantity, value);
        break;
    case Key::InsertDate:
        // SettingValue has already turned the words into "1" and "0", so a number test is enough.
        // Clearing the flag leaves the sheet's date as it is.
        sheet.insertDate = TextToNumber(value) != 0;
        if (sheet.insertDate)
            sheet.header.date = DateText(today);
        break;
    }
}

bool HasCyrillic(QStringView text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Cyrillic; });
}

// Cyrillic in Windows-1251 is practically never valid UTF-8: the program's own
// key words never are.
QString DecodeSettingsBytes(QByteArrayView bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Plain ASCII has no Cyrillic and falls through to Windows-1251, which reads those bytes as
    // the same characters.
    if (!utf8.hasError() && HasCyrillic(text))
        return text;
    return DecodeWindows1251(bytes);
}

QString OptionLine(const QString& key, CheckValue value) {
    return key + NumberToText(static_cast<double>(static_cast<int>(value))) + LineEnd;
}

} // namespace

QString SettingsText(const PriceSheet& sheet) {
    const ReportOptions& options = sheet.reportOptions;
    return u"Курс = "_s + TrimBlanks(sheet.header.rate).toString() + LineEnd +
           OptionLine(u"СКомплектация = "_s, options.configuration) +
           OptionLine(u"СКомпьютер = "_s, options.assembled) +
           OptionLine(u"СКоличество = "_s, options.quantity) + u"ВДата = "_s +
           (sheet.insertDate ? u"True"_s : u"False"_s) + LineEnd;
}

void ApplySettingsText(PriceSheet& sheet, QStringView text, QDate today) {
    // The current key carries over to lines without a key word.
    Key current = Key::None;
    for (const QStringView line : Lines(text)) {
        current = KeyOfLine(line, current);
        if (current == Key::None)
            continue;
        const QString value = SettingValue(line);
        // An empty value is skipped but its key stays: a line "Курс" followed by a line "= 150"
        // sets the rate to "150".
        if (!value.isEmpty())
            ApplyValue(sheet, current, value, today);
    }
}

void ApplySettingsBytes(PriceSheet& sheet, QByteArrayView bytes, QDate today) {
    // The decoded string is a temporary that lives until the call returns, which is as long as the
    // line views need it.
    ApplySettingsText(sheet, DecodeSettingsBytes(bytes), today);
}

QString SettingValue(QStringView line) {
    // Only the first equals sign splits, so "Курс = a=b" has the value "a=b". A missing sign and
    // an empty value look the same to the caller.
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0)
        return {};
    const QStringView value = TrimBlanks(line.sliced(equals + 1));
    if (TextEquals(value, u"true") || TextEquals(value, u"checked"))
        return u"1"_s;
    if (TextEquals(value, u"false") || TextEquals(value, u"unchecked"))
        return u"0"_s;
    return value.toString();
}
