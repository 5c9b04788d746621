#pragma once

#include <QByteArray>
#include <QTest>
#include <cstdio>

// One half as printf writes it under the process's locale: "0.5" or "0,5".
inline QByteArray PrintedHalf() {
    char text[16];
    std::snprintf(text, sizeof text, "%g", 0.5);
    return text;
}

// A test's slot of its own. The comma-locale run of a test
// (zelvan_add_comma_locale_run) names the separator it expects: the run
// proves nothing unless the C library really writes it. A plain run skips.
inline void VerifyExpectedDecimal() {
    const QByteArray expected = qgetenv("ZELVAN_EXPECT_DECIMAL");
    if (expected.isEmpty())
        QSKIP("plain run");
    QCOMPARE(PrintedHalf(), "0" + expected + "5");
}
