#include "settings_text.h"

#include "number_text.h"
#include "windows_1251.h"

#include <QList>
#include <array>

using namespace Qt::StringLiterals;

namespace {

enum class Key { None, Kurs, Komplektatsiya, Kompyuter, Kolichestvo, VData };

struct KeyPattern {
    Key key;
    const char16_t* pattern;
};

// In this order: of several key words in one line the last one wins.
constexpr std::array KeyPatterns = {
    KeyPattern{Key::Kurs, u"*Курс*"},
    KeyPattern{Key::Komplektatsiya, u"*СКомплектация*"},
    KeyPattern{Key::Kompyuter, u"*СКомпьютер*"},
    KeyPattern{Key::Kolichestvo, u"*СКоличество*"},
    KeyPattern{Key::VData, u"*ВДата*"},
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
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.sliced(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.sliced(start));
    return lines;
}

Key KeyOfLine(QStringView line, Key current) {
    for (const KeyPattern& entry : KeyPatterns) {
        if (TextMatches(line, entry.pattern))
            current = entry.key;
    }
    return current;
}

// Only 0, 1 and 2 are values of a check box; anything else leaves it.
void ApplyCheck(CheckValue& box, const QString& value) {
    const std::optional<qint16> rounded = RoundToInteger(TextToNumber(value));
    if (rounded && *rounded >= 0 && *rounded <= 2)
        box = static_cast<CheckValue>(*rounded);
}

void ApplyValue(PriceSheet& sheet, Key key, const QString& value) {
    switch (key) {
    case Key::None:
        break;
    case Key::Kurs:
        sheet.Text1[5] = value;
        break;
    case Key::Komplektatsiya:
        ApplyCheck(sheet.ChkComp, value);
        break;
    case Key::Kompyuter:
        ApplyCheck(sheet.ChkSbor, value);
        break;
    case Key::Kolichestvo:
        ApplyCheck(sheet.ChkKol, value);
        break;
    case Key::VData:
        sheet.cmdDate = TextToNumber(value) != 0;
        if (sheet.cmdDate)
            sheet.Text1[3] = DateText();
        break;
    }
}

QString OptionLine(const QString& key, CheckValue value) {
    return key + NumberToText(static_cast<double>(static_cast<int>(value))) + LineEnd;
}

} // namespace

QString SettingsText(const PriceSheet& sheet) {
    return u"Курс = "_s + TrimBlanks(sheet.Text1[5]).toString() + LineEnd +
           OptionLine(u"СКомплектация = "_s, sheet.ChkComp) +
           OptionLine(u"СКомпьютер = "_s, sheet.ChkSbor) +
           OptionLine(u"СКоличество = "_s, sheet.ChkKol) + u"ВДата = "_s +
           (sheet.cmdDate ? u"True"_s : u"False"_s) + LineEnd;
}

void ApplySettingsText(PriceSheet& sheet, QStringView text) {
    // The current key carries over to lines without a key word.
    Key current = Key::None;
    for (const QStringView line : Lines(text)) {
        current = KeyOfLine(line, current);
        if (current == Key::None)
            continue;
        const QString value = Poisk(line);
        if (!value.isEmpty())
            ApplyValue(sheet, current, value);
    }
}

void ApplySettingsBytes(PriceSheet& sheet, QByteArrayView bytes) {
    ApplySettingsText(sheet, DecodeWindows1251(bytes));
}

QString Poisk(QStringView line) {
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
