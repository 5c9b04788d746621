#pragma once

#include <locale.h>

// While it lives, the C library on the calling thread writes and reads numbers
// with a point, whatever LC_NUMERIC the process has: Qt sets the process's
// locale from the environment, and a Russian one makes printf write "0,5".
// Other threads and the process's own locale are left as they are; the other
// categories (the regional date included) stay the thread's.
class CNumericLocale {
public:
    CNumericLocale();
    ~CNumericLocale();
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

    // False where the locale could not be made (no memory): numbers would
    // follow the process's locale.
    explicit operator bool() const { return numbers_ != nullptr; }

private:
    locale_t previous_;
    locale_t numbers_;
};
