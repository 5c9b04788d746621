#include "csv_reader.h"

#include "windows_1251.h"

#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <map>
#include <optional>

namespace {

constexpr QByteArrayView Utf8Bom("\xEF\xBB\xBF");

// Lines looked at to find the separator: enough to pass a title above the
// header and reach the data.
constexpr int SeparatorSampleLines = 30;

QChar SeparatorChar(CsvSeparator separator) {
    switch (separator) {
    case CsvSeparator::Comma:
        return u',';
    case CsvSeparator::Tab:
        return u'\t';
    case CsvSeparator::Semicolon:
    case CsvSeparator::Detect:
        break;
    }
    return u';';
}

std::optional<QString> DecodedUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

// The length of the UTF-8 sequence the byte begins, 0 where it begins none.
int Utf8SequenceLength(uchar lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// The line of the first byte that breaks UTF-8 where the bytes are UTF-8 but
// for a few such bytes: read as Windows-1251 they would give no header, only
// letters of the wrong alphabet. Russian text in Windows-1251 breaks UTF-8 at
// almost every letter, so its broken sequences outnumber the whole ones.
std::optional<int> DamagedUtf8Line(QByteArrayView bytes) {
    qsizetype whole = 0;
    qsizetype broken = 0;
    int line = 1;
    int firstBrokenLine = 0;
    for (qsizetype i = 0; i < bytes.size();) {
        const auto byte = uchar(bytes[i]);
        line += byte == '\n';
        const int length = byte < 0x80 ? 1 : Utf8SequenceLength(byte);
        const bool fits = length > 0 && i + length <= bytes.size() &&
                          std::all_of(bytes.begin() + i + 1, bytes.begin() + i + length,
                                      [](char c) { return (uchar(c) & 0xC0) == 0x80; });
        if (fits) {
            whole += length > 1;
            i += length;
            continue;
        }
        if (broken++ == 0)
            firstBrokenLine = line;
        ++i;
    }
    if (broken == 0 || whole <= broken)
        return std::nullopt;
    return firstBrokenLine;
}

// The text, or none where UTF-8 was chosen and the bytes are not UTF-8. A file
// that is valid UTF-8 is taken as UTF-8: Russian text in Windows-1251 almost
// never is.
std::optional<QString> Decoded(QByteArrayView bytes, TextEncoding& encoding) {
    const bool bom = bytes.startsWith(Utf8Bom);
    if (bom)
        bytes = bytes.sliced(Utf8Bom.size());
    std::optional<QString> utf8;
    if (encoding != TextEncoding::Windows1251)
        utf8 = DecodedUtf8(bytes);
    if (encoding == TextEncoding::Detect)
        encoding = bom || utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1251;
    if (encoding == TextEncoding::Windows1251)
        return DecodeWindows1251(bytes);
    return utf8;
}

// For each candidate, how often each count of it per line occurs in the first
// lines (outside quotes); the separator is the one whose most frequent nonzero
// count occurs on the most lines.
CsvSeparator DetectedSeparator(QStringView text) {
    constexpr std::array Candidates = {CsvSeparator::Semicolon, CsvSeparator::Tab,
                                       CsvSeparator::Comma};
    std::array<std::map<int, int>, Candidates.size()> linesByCount;
    std::array<int, Candidates.size()> counts{};
    bool quoted = false;
    int lines = 0;
    const auto endLine = [&] {
        for (std::size_t k = 0; k < Candidates.size(); ++k) {
            if (counts[k] > 0)
                ++linesByCount[k][counts[k]];
            counts[k] = 0;
        }
        ++lines;
    };
    for (qsizetype i = 0; i < text.size() && lines < SeparatorSampleLines; ++i) {
        const QChar c = text[i];
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            endLine();
        for (std::size_t k = 0; k < Candidates.size() && !quoted; ++k)
            counts[k] += c == SeparatorChar(Candidates[k]) ? 1 : 0;
    }
    endLine();
    CsvSeparator best = CsvSeparator::Semicolon;
    int bestLines = 0;
    for (std::size_t k = 0; k < Candidates.size(); ++k) {
        for (const auto& [count, lineCount] : linesByCount[k]) {
            if (lineCount > bestLines) {
                best = Candidates[k];
                bestLines = lineCount;
            }
        }
    }
    return best;
}

// RFC 4180 fields over the decoded text, with the line each record starts on.
class CsvParser {
public:
    CsvParser(QStringView text, QChar separator) : text_(text), separator_(separator) {}

    std::variant<SourceRows, QString> parse() {
        for (qsizetype i = 0; i < text_.size(); ++i) {
            const QChar c = text_[i];
            if (quoted_)
                i = quotedChar(i);
            else if (c == separator_)
                endField();
            else if (c == u'\r' || c == u'\n')
                i = endLine(i);
            else if (c == u'"' && field_.isEmpty() && !wasQuoted_)
                startQuote();
            else
                field_ += c;
            if (cells_ > MaxCells)
                return QStringLiteral("в файле больше %L1 ячеек").arg(MaxCells);
        }
        if (quoted_)
            return QStringLiteral("строка %1: кавычка не закрыта до конца файла").arg(quoteLine_);
        endRecord();
        return std::move(rows_);
    }

private:
    void startQuote() {
        quoted_ = true;
        wasQuoted_ = true;
        quoteLine_ = line_;
    }

    // Inside quotes: a doubled quote is one, a single one closes the field,
    // and a line break is part of the text.
    qsizetype quotedChar(qsizetype i) {
        const QChar c = text_[i];
        if (c == u'"') {
            if (i + 1 < text_.size() && text_[i + 1] == u'"') {
                field_ += u'"';
                return i + 1;
            }
            quoted_ = false;
            return i;
        }
        if (c == u'\r' || c == u'\n') {
            ++line_;
            field_ += u'\n';
            return c == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n' ? i + 1 : i;
        }
        field_ += c;
        return i;
    }

    qsizetype endLine(qsizetype i) {
        endRecord();
        ++line_;
        recordLine_ = line_;
        return text_[i] == u'\r' && i + 1 < text_.size() && text_[i + 1] == u'\n' ? i + 1 : i;
    }

    void endField() {
        if (record_.size() < MaxColumns)
            record_ += field_;
        field_.clear();
        wasQuoted_ = false;
        ++cells_;
    }

    void endRecord() {
        endField();
        const bool blank = std::all_of(record_.cbegin(), record_.cend(), [](const QString& cell) {
            return cell.trimmed().isEmpty();
        });
        if (!blank)
            rows_.append({recordLine_, record_});
        record_.clear();
    }

    QStringView text_;
    QChar separator_;
    SourceRows rows_;
    QStringList record_;
    QString field_;
    bool quoted_ = false;
    bool wasQuoted_ = false; // the current field began with a quote
    int line_ = 1;
    int recordLine_ = 1;
    int quoteLine_ = 1;
    qsizetype cells_ = 0;
};

} // namespace

std::variant<CsvTable, QString> ReadCsv(QByteArrayView bytes, CsvFormat format) {
    if (format.encoding == TextEncoding::Detect) {
        if (const std::optional<int> line = DamagedUtf8Line(bytes))
            return QStringLiteral("строка %1: текст не в кодировке UTF-8, в которой написан "
                                  "остальной файл: файл повреждён или в нём смешаны кодировки")
                .arg(*line);
    }
    const std::optional<QString> text = Decoded(bytes, format.encoding);
    if (!text)
        return QStringLiteral("файл не в кодировке UTF-8: выберите кодировку Windows-1251");
    if (format.separator == CsvSeparator::Detect)
        format.separator = DetectedSeparator(*text);
    auto rows = CsvParser(*text, SeparatorChar(format.separator)).parse();
    if (const QString* reason = std::get_if<QString>(&rows))
        return *reason;
    return CsvTable{std::get<SourceRows>(std::move(rows)), format};
}
