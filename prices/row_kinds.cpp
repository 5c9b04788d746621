/*
 * Finds the sheet row a text belongs to by looking for known word beginnings in it. SearchWords
 * folds and cuts the text; RowOfCategory goes through the words from the left and tries the
 * table's phrases at each position through PhraseAt. The first position where a phrase fits
 * decides, and there the phrase of most words. RowOfItem asks this of the category and, when that
 * gives none, of the model. The table of cut phrases is the only shared state, built at its first
 * use and not changed after.
 */
#include "row_kinds.h"

#include "search_text.h"

#include <array>

namespace {

struct KindPhrase {
    SheetRow row;
    QStringView phrase; // word beginnings, in lower case, separated by blanks
};

// Words of suppliers' category names, Russian and English, for each row of
// the sheet that has a kind.
using enum SheetRow;
// Phrases are compared with what SearchWords gives, so they must look like it: lower case, "е" for
// "ё", no punctuation. "Жёсткий диск" becomes "жесткий", "диск" and meets "жестк"; "Blu-ray"
// becomes two words and needs "blu ray". Keep single blanks between the words: a double one would
// be cut into an empty beginning, which fits any word.
constexpr std::array KindPhrases = {
    KindPhrase{Case, u"корпус"},
    KindPhrase{Case, u"кейс"},
    KindPhrase{Case, u"case"},
    KindPhrase{Case, u"chassis"},
    KindPhrase{Case, u"блок питан"},
    KindPhrase{Case, u"psu"},
    KindPhrase{Case, u"power suppl"},
    KindPhrase{Motherboard, u"материнск"},
    KindPhrase{Motherboard, u"мат плат"},
    KindPhrase{Motherboard, u"системн плат"},
    KindPhrase{Motherboard, u"motherboard"},
    KindPhrase{Motherboard, u"mainboard"},
    KindPhrase{Processor, u"процессор"},
    KindPhrase{Processor, u"cpu"},
    KindPhrase{Processor, u"processor"},
    KindPhrase{Cooler, u"кулер"},
    KindPhrase{Cooler, u"охлажден"},
    KindPhrase{Cooler, u"вентилятор"},
    KindPhrase{Cooler, u"cooler"},
    KindPhrase{Cooler, u"cooling"},
    KindPhrase{Cooler, u"fan"},
    KindPhrase{Memory, u"памят"},
    KindPhrase{Memory, u"озу"},
    KindPhrase{Memory, u"оперативн"},
    KindPhrase{Memory, u"dimm"},
    KindPhrase{Memory, u"ddr"},
    KindPhrase{Memory, u"ram"},
    KindPhrase{Memory, u"memory"},
    KindPhrase{HardDisk, u"жестк"},
    KindPhrase{HardDisk, u"винчестер"},
    KindPhrase{HardDisk, u"накопител"},
    KindPhrase{HardDisk, u"hdd"},
    KindPhrase{HardDisk, u"ssd"},
    KindPhrase{HardDisk, u"nvme"},
    KindPhrase{HardDisk, u"hard disk"},
    KindPhrase{HardDisk, u"hard drive"},
    KindPhrase{FloppyDrive, u"дисковод"},
    KindPhrase{FloppyDrive, u"картридер"},
    KindPhrase{FloppyDrive, u"кардридер"},
    KindPhrase{FloppyDrive, u"fdd"},
    KindPhrase{FloppyDrive, u"floppy"},
    KindPhrase{FloppyDrive, u"card reader"},
    KindPhrase{FloppyDrive, u"cardreader"},
    KindPhrase{OpticalDrive, u"привод"},
    KindPhrase{OpticalDrive, u"оптическ"},
    KindPhrase{OpticalDrive, u"dvd"},
    KindPhrase{OpticalDrive, u"cd"},
    KindPhrase{OpticalDrive, u"blu ray"},
    KindPhrase{OpticalDrive, u"bluray"},
    KindPhrase{OpticalDrive, u"optical"},
    KindPhrase{VideoCard, u"видеокарт"},
    KindPhrase{VideoCard, u"видеоплат"},
    KindPhrase{VideoCard, u"видео карт"},
    KindPhrase{VideoCard, u"видео плат"},
    KindPhrase{VideoCard, u"видеоадаптер"},
    KindPhrase{VideoCard, u"gpu"},
    KindPhrase{VideoCard, u"vga"},
    KindPhrase{VideoCard, u"graphics"},
    KindPhrase{VideoCard, u"video card"},
    KindPhrase{SoundCard, u"звуков"},
    KindPhrase{SoundCard, u"аудиокарт"},
    KindPhrase{SoundCard, u"аудио карт"},
    KindPhrase{SoundCard, u"sound card"},
    KindPhrase{SoundCard, u"soundcard"},
    KindPhrase{Speakers, u"колонк"},
    KindPhrase{Speakers, u"акусти"},
    KindPhrase{Speakers, u"аудиосистем"},
    KindPhrase{Speakers, u"speaker"},
    KindPhrase{Mouse, u"мыш"},
    KindPhrase{Mouse, u"манипулятор"},
    KindPhrase{Mouse, u"mouse"},
    KindPhrase{Mouse, u"mice"},
    KindPhrase{Keyboard, u"клавиатур"},
    KindPhrase{Keyboard, u"keyboard"},
    KindPhrase{MousePad, u"коврик"},
    KindPhrase{MousePad, u"mouse pad"},
    KindPhrase{MousePad, u"mousepad"},
    KindPhrase{Modem, u"модем"},
    KindPhrase{Modem, u"роутер"},
    KindPhrase{Modem, u"маршрутизатор"},
    KindPhrase{Modem, u"modem"},
    KindPhrase{Modem, u"router"},
    KindPhrase{NetworkCard, u"сетев карт"},
    KindPhrase{NetworkCard, u"сетев плат"},
    KindPhrase{NetworkCard, u"сетев адаптер"},
    KindPhrase{NetworkCard, u"network card"},
    KindPhrase{NetworkCard, u"network adapter"},
    KindPhrase{NetworkCard, u"lan card"},
    KindPhrase{NetworkCard, u"ethernet"},
    KindPhrase{SurgeProtector, u"сетев фильтр"},
    KindPhrase{SurgeProtector, u"фильтр питан"},
    KindPhrase{SurgeProtector, u"удлинител"},
    KindPhrase{SurgeProtector, u"surge"},
    KindPhrase{Ups, u"ибп"},
    KindPhrase{Ups, u"бесперебойн"},
    KindPhrase{Ups, u"ups"},
    KindPhrase{Monitor, u"монитор"},
    KindPhrase{Monitor, u"дисплей"},
    KindPhrase{Monitor, u"monitor"},
    KindPhrase{Monitor, u"display"},
    KindPhrase{Printer, u"принтер"},
    KindPhrase{Printer, u"мфу"},
    KindPhrase{Printer, u"printer"},
    KindPhrase{PrinterCable, u"кабел"},
    KindPhrase{PrinterCable, u"шнур"},
    KindPhrase{PrinterCable, u"cable"},
    KindPhrase{Scanner, u"сканер"},
    KindPhrase{Scanner, u"scanner"},
};

// One phrase after the cut; the number of stems is the length by which RowOfCategory chooses
// between phrases.
struct KindStems {
    SheetRow row;
    QStringList stems;
};

// The phrases cut into their word beginnings once.
const QList<KindStems>& KindStemsTable() {
    // A local static is initialised once even when several threads arrive together, and the
    // reference returned stays valid for later calls.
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
    // Keeps the index below in range: with "блок" as the last word, "блок питан" needs two words
    // and cannot fit.
    if (position + stems.size() > words.size())
        return false;
    for (qsizetype i = 0; i < stems.size(); ++i) {
        // The words must follow one another: "Блок бесперебойного питания" fails "блок питан" at
        // its second word and is found at the next position by "бесперебойн", as Ups.
        if (!words[position + i].startsWith(stems[i]))
            return false;
    }
    return true;
}

} // namespace

std::optional<SheetRow> RowOfCategory(QStringView text) {
    const QStringList words = SearchWords(text);
    for (qsizetype position = 0; position < words.size(); ++position) {
        std::optional<SheetRow> row;
        qsizetype longest = 0;
        // At one position the longer phrase wins: "mouse pad" over "mouse".
        for (const KindStems& kind : KindStemsTable()) {
            // The length is compared strictly, so of two fitting phrases of equal length the
            // earlier in the table stays. For "mouse pad", "mouse" sets longest to 1 and the
            // two-word phrase then replaces it.
            if (kind.stems.size() > longest && PhraseAt(words, position, kind.stems)) {
                row = kind.row;
                longest = kind.stems.size();
            }
        }
        // Later words are not looked at once a position gives a row: "Кабель для принтера" is
        // PrinterCable, though a printer is named too.
        if (row)
            return row;
    }
    return std::nullopt;
}

// The model counts also when a category is given but names no kind; a category that names one wins
// whatever the model says.
std::optional<SheetRow> RowOfItem(const PriceItem& item) {
    const std::optional<SheetRow> row = RowOfCategory(item.category);
    return row ? row : RowOfCategory(item.model);
}
