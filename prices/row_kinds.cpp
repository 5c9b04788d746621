#include "row_kinds.h"

#include "search_text.h"

#include <array>

namespace {

struct KindPhrase {
    int row;
    QStringView phrase; // word beginnings, in lower case, separated by blanks
};

// Words of suppliers' category names, Russian and English, for each row of
// the sheet that has a kind.
constexpr std::array KindPhrases = {
    KindPhrase{0, u"корпус"},
    KindPhrase{0, u"кейс"},
    KindPhrase{0, u"case"},
    KindPhrase{0, u"chassis"},
    KindPhrase{0, u"блок питан"},
    KindPhrase{0, u"psu"},
    KindPhrase{0, u"power suppl"},
    KindPhrase{1, u"материнск"},
    KindPhrase{1, u"мат плат"},
    KindPhrase{1, u"системн плат"},
    KindPhrase{1, u"motherboard"},
    KindPhrase{1, u"mainboard"},
    KindPhrase{2, u"процессор"},
    KindPhrase{2, u"cpu"},
    KindPhrase{2, u"processor"},
    KindPhrase{3, u"кулер"},
    KindPhrase{3, u"охлажден"},
    KindPhrase{3, u"вентилятор"},
    KindPhrase{3, u"cooler"},
    KindPhrase{3, u"cooling"},
    KindPhrase{3, u"fan"},
    KindPhrase{4, u"памят"},
    KindPhrase{4, u"озу"},
    KindPhrase{4, u"оперативн"},
    KindPhrase{4, u"dimm"},
    KindPhrase{4, u"ddr"},
    KindPhrase{4, u"ram"},
    KindPhrase{4, u"memory"},
    KindPhrase{5, u"жестк"},
    KindPhrase{5, u"винчестер"},
    KindPhrase{5, u"накопител"},
    KindPhrase{5, u"hdd"},
    KindPhrase{5, u"ssd"},
    KindPhrase{5, u"nvme"},
    KindPhrase{5, u"hard disk"},
    KindPhrase{5, u"hard drive"},
    KindPhrase{6, u"дисковод"},
    KindPhrase{6, u"картридер"},
    KindPhrase{6, u"кардридер"},
    KindPhrase{6, u"fdd"},
    KindPhrase{6, u"floppy"},
    KindPhrase{6, u"card reader"},
    KindPhrase{6, u"cardreader"},
    KindPhrase{7, u"привод"},
    KindPhrase{7, u"оптическ"},
    KindPhrase{7, u"dvd"},
    KindPhrase{7, u"cd"},
    KindPhrase{7, u"blu ray"},
    KindPhrase{7, u"bluray"},
    KindPhrase{7, u"optical"},
    KindPhrase{8, u"видеокарт"},
    KindPhrase{8, u"видеоплат"},
    KindPhrase{8, u"видео карт"},
    KindPhrase{8, u"видео плат"},
    KindPhrase{8, u"видеоадаптер"},
    KindPhrase{8, u"gpu"},
    KindPhrase{8, u"vga"},
    KindPhrase{8, u"graphics"},
    KindPhrase{8, u"video card"},
    KindPhrase{9, u"звуков"},
    KindPhrase{9, u"аудиокарт"},
    KindPhrase{9, u"аудио карт"},
    KindPhrase{9, u"sound card"},
    KindPhrase{9, u"soundcard"},
    KindPhrase{10, u"колонк"},
    KindPhrase{10, u"акусти"},
    KindPhrase{10, u"аудиосистем"},
    KindPhrase{10, u"speaker"},
    KindPhrase{11, u"мыш"},
    KindPhrase{11, u"манипулятор"},
    KindPhrase{11, u"mouse"},
    KindPhrase{11, u"mice"},
    KindPhrase{12, u"клавиатур"},
    KindPhrase{12, u"keyboard"},
    KindPhrase{13, u"коврик"},
    KindPhrase{13, u"mouse pad"},
    KindPhrase{13, u"mousepad"},
    KindPhrase{14, u"модем"},
    KindPhrase{14, u"роутер"},
    KindPhrase{14, u"маршрутизатор"},
    KindPhrase{14, u"modem"},
    KindPhrase{14, u"router"},
    KindPhrase{15, u"сетев карт"},
    KindPhrase{15, u"сетев плат"},
    KindPhrase{15, u"сетев адаптер"},
    KindPhrase{15, u"network card"},
    KindPhrase{15, u"network adapter"},
    KindPhrase{15, u"lan card"},
    KindPhrase{15, u"ethernet"},
    KindPhrase{16, u"сетев фильтр"},
    KindPhrase{16, u"фильтр питан"},
    KindPhrase{16, u"удлинител"},
    KindPhrase{16, u"surge"},
    KindPhrase{17, u"ибп"},
    KindPhrase{17, u"бесперебойн"},
    KindPhrase{17, u"ups"},
    KindPhrase{18, u"монитор"},
    KindPhrase{18, u"дисплей"},
    KindPhrase{18, u"monitor"},
    KindPhrase{18, u"display"},
    KindPhrase{19, u"принтер"},
    KindPhrase{19, u"мфу"},
    KindPhrase{19, u"printer"},
    KindPhrase{20, u"кабел"},
    KindPhrase{20, u"шнур"},
    KindPhrase{20, u"cable"},
    KindPhrase{21, u"сканер"},
    KindPhrase{21, u"scanner"},
};

struct KindStems {
    int row;
    QStringList stems;
};

// The phrases cut into their word beginnings once.
const QList<KindStems>& KindStemsTable() {
    static const QList<KindStems> table = [] {
        QList<KindStems> stems;
        for (const KindPhrase& kind : KindPhrases)
            stems.append({kind.row, kind.phrase.toString().split(u' ')});
        return stems;
    }();
    return table;
}

// Whether the phrase's word beginnings start the words from position on.
bool PhraseAt(const QStringList& words, qsizetype position, const QStringList& stems) {
    if (position + stems.size() > words.size())
        return false;
    for (qsizetype i = 0; i < stems.size(); ++i) {
        if (!words[position + i].startsWith(stems[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<int> RowOfCategory(QStringView text) {
    const QStringList words = SearchWords(text);
    for (qsizetype position = 0; position < words.size(); ++position) {
        std::optional<int> row;
        qsizetype longest = 0;
        // At one position the longer phrase wins: "mouse pad" over "mouse".
        for (const KindStems& kind : KindStemsTable()) {
            if (kind.stems.size() > longest && PhraseAt(words, position, kind.stems)) {
                row = kind.row;
                longest = kind.stems.size();
            }
        }
        if (row)
            return row;
    }
    return std::nullopt;
}

std::optional<int> RowOfItem(const PriceItem& item) {
    const std::optional<int> row = RowOfCategory(item.category);
    return row ? row : RowOfCategory(item.model);
}
