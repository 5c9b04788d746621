#include "c_numeric_locale.h"

namespace {

// The thread's locale with the numbers of "C"; null where it cannot be made.
locale_t WithCNumbers(locale_t current) {
    const locale_t copy = duplocale(current);
    if (!copy)
        return nullptr;
    const locale_t numbers = newlocale(LC_NUMERIC_MASK, "C", copy);
    if (!numbers)
        freelocale(copy); // newlocale takes the copy only when it succeeds
    return numbers;
}

} // namespace

CNumericLocale::CNumericLocale()
    : previous_(uselocale(nullptr)), numbers_(WithCNumbers(previous_)) {
    if (numbers_)
        uselocale(numbers_);
}

CNumericLocale::~CNumericLocale() {
    if (!numbers_)
        return;
    uselocale(previous_);
    freelocale(numbers_);
}
