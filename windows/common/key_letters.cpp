/*
 * Finds the US and the Russian letter of a pressed key, whichever of the two layouts is active.
 * The platform decides how: by key code on X11 and Wayland, by virtual key on Windows, and
 * otherwise, or where the event carries no such code, by the typed character. Each way searches
 * the same table through Find, and a key outside it gives nullopt.
 */
#include "key_letters.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <array>

namespace {

struct LetterKey {
    int xkbKeycode;        // evdev + 8, as X11 and Wayland give it
    int windowsVirtualKey; // which the Russian layout keeps on every key
    KeyLetters letters;
};

// One entry for each of the 33 Russian letters, which is why punctuation keys such as ";" are
// here. The letters must be lower case, as the search by character compares them so.
constexpr std::array<LetterKey, 33> LetterKeys{{
    {49, 0xc0, {u'`', u'ё'}}, // VK_OEM_3
    {24, 'Q', {u'q', u'й'}},   {25, 'W', {u'w', u'ц'}},  {26, 'E', {u'e', u'у'}},
    {27, 'R', {u'r', u'к'}},   {28, 'T', {u't', u'е'}},  {29, 'Y', {u'y', u'н'}},
    {30, 'U', {u'u', u'г'}},   {31, 'I', {u'i', u'ш'}},  {32, 'O', {u'o', u'щ'}},
    {33, 'P', {u'p', u'з'}},   {34, 0xdb, {u'[', u'х'}}, // VK_OEM_4
    {35, 0xdd, {u']', u'ъ'}},                            // VK_OEM_6
    {38, 'A', {u'a', u'ф'}},   {39, 'S', {u's', u'ы'}},  {40, 'D', {u'd', u'в'}},
    {41, 'F', {u'f', u'а'}},   {42, 'G', {u'g', u'п'}},  {43, 'H', {u'h', u'р'}},
    {44, 'J', {u'j', u'о'}},   {45, 'K', {u'k', u'л'}},  {46, 'L', {u'l', u'д'}},
    {47, 0xba, {u';', u'ж'}},  // VK_OEM_1
    {48, 0xde, {u'\'', u'э'}}, // VK_OEM_7
    {52, 'Z', {u'z', u'я'}},   {53, 'X', {u'x', u'ч'}},  {54, 'C', {u'c', u'с'}},
    {55, 'V', {u'v', u'м'}},   {56, 'B', {u'b', u'и'}},  {57, 'N', {u'n', u'т'}},
    {58, 'M', {u'm', u'ь'}},   {59, 0xbc, {u',', u'б'}}, // VK_OEM_COMMA
    {60, 0xbe, {u'.', u'ю'}},                            // VK_OEM_PERIOD
}};

template <typename Matches> std::optional<KeyLetters> Find(Matches matches) {
    for (const LetterKey& key : LetterKeys) {
        if (matches(key))
            return key.letters;
    }
    return std::nullopt;
}

} // namespace

std::optional<KeyLetters> KeyLettersOf(const QKeyEvent& event, QStringView platform) {
    // Once a code is there it decides alone: 24 gives q and й in either layout, and a code outside
    // the table gives nullopt even if the key typed a letter.
    if ((platform == u"xcb" || platform.startsWith(u"wayland")) && event.nativeScanCode() != 0) {
        const int code = static_cast<int>(event.nativeScanCode());
        return Find([code](const LetterKey& key) { return key.xkbKeycode == code; });
    }
    if (platform == u"windows" && event.nativeVirtualKey() != 0) {
        const int code = static_cast<int>(event.nativeVirtualKey());
        return Find([code](const LetterKey& key) { return key.windowsVirtualKey == code; });
    }
    // The size test also guards front, which must not be called on an empty text, such as that of
    // a modifier key.
    return event.text().size() == 1 ? KeyLettersOf(event.text().front()) : std::nullopt;
}

std::optional<KeyLetters> KeyLettersOf(const QKeyEvent& event) {
    return KeyLettersOf(event, QGuiApplication::platformName());
}

// Letters only: the US layout's punctuation stands elsewhere on the Russian one.
std::optional<KeyLetters> KeyLettersOf(QChar character) {
    if (!character.isLetter())
        return std::nullopt;
    // With Shift or Caps Lock the text is upper case: "Й" becomes "й" and finds the Q key.
    const QChar lower = character.toLower();
    // Letters that look alike are different characters: the Latin "e" finds the E key, the
    // Cyrillic "е" the T key.
    return Find([lower](const LetterKey& key) {
        return key.letters.us == lower || key.letters.russian == lower;
    });
}
