#include "key_entry.h"

#include "currency.h"
#include "totals.h"

namespace {

constexpr int LastCell = CellCount - 1;
constexpr int FirstPriceColumnCell = 2 * RowCount;
constexpr int TengeColumnCell = 3 * RowCount;

std::optional<int> NavigationTarget(int cell, int keyCode) {
    switch (keyCode) {
    case VirtualKey::Up:
        return cell == 0 ? LastCell : cell - 1;
    case VirtualKey::Down:
        return cell == LastCell ? 0 : cell + 1;
    case VirtualKey::Right:
        return cell >= TengeColumnCell ? cell - TengeColumnCell : cell + RowCount;
    case VirtualKey::Left:
        return cell < RowCount ? cell + TengeColumnCell : cell - RowCount;
    default:
        return std::nullopt;
    }
}

// The edit a key makes to a price text; false for keys that edit nothing.
bool EditPriceText(QString& text, int keyCode) {
    if (keyCode >= VirtualKey::Digit0 && keyCode <= VirtualKey::Digit0 + 9) {
        text += QChar(u'0' + (keyCode - VirtualKey::Digit0));
    } else if (keyCode >= VirtualKey::Numpad0 && keyCode <= VirtualKey::Numpad0 + 9) {
        text += QChar(u'0' + (keyCode - VirtualKey::Numpad0));
    } else if (keyCode == VirtualKey::Decimal || keyCode == VirtualKey::Comma ||
               keyCode == VirtualKey::Period || keyCode == VirtualKey::Oem2) {
        // Every decimal key gives a full stop: number texts never use a comma.
        text += u'.';
    } else if (keyCode == VirtualKey::Back) {
        text.chop(1);
    } else if (keyCode == VirtualKey::Delete) {
        text.clear();
    } else {
        return false;
    }
    return true;
}

} // namespace

KeyOutcome Combo2KeyUp(PriceSheet& sheet, int cell, int keyCode) {
    KeyOutcome outcome;
    if (cell < 0 || cell > LastCell)
        return outcome;
    outcome.focus = NavigationTarget(cell, keyCode);
    if (cell < FirstPriceColumnCell || !EditPriceText(sheet.Combo2[cell], keyCode))
        return outcome;
    perevod(sheet, static_cast<std::uint8_t>(cell));
    Schet(sheet);
    outcome.edited = true;
    return outcome;
}
