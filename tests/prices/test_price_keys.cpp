/*
 * Checks PriceKeys, which turns a price into the digits to type for it, against a table of prices
 * and expected strings. Qt Test runs typesAPriceAsDigits once for each row that
 * typesAPriceAsDigits_data adds, and QFETCH reads the row's columns by name. The rows pin down
 * rounding to two decimals, the dropping of trailing zeros and the empty result for a price that
 * cannot be typed.
 */
#include "price_keys.h"

#include <QTest>
#include <limits>

class TestPriceKeys : public QObject {
    Q_OBJECT

private slots:
    void typesAPriceAsDigits_data() {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("keys");

        QTest::newRow("a whole price has no point") << 72240.0 << QStringLiteral("72240");
        QTest::newRow("zero is one digit") << 0.0 << QStringLiteral("0");
        QTest::newRow("trailing zeros of the cents are dropped")
            << 1234.50 << QStringLiteral("1234.5");
        QTest::newRow("two decimals are kept") << 150.25 << QStringLiteral("150.25");
        QTest::newRow("a fraction below one keeps its leading zero")
            << 0.75 << QStringLiteral("0.75");
        QTest::newRow("a third decimal below five is cut") << 12.344 << QStringLiteral("12.34");
        // Rounding the binary value would give 1234.56; the half has to be judged on the decimal
        // digits as written.
        QTest::newRow("a written half is rounded up, though its double lies below")
            << 1234.565 << QStringLiteral("1234.57");
        // In doubles the sum is 0.30000000000000004, so the digits far behind the cents must not
        // reach the keys.
        QTest::newRow("a sum's binary noise is no half") << 0.1 + 0.2 << QStringLiteral("0.3");
        QTest::newRow("rounding carries into the whole part") << 9.995 << QStringLiteral("10");
        QTest::newRow("rounding carries past every digit") << 99.999 << QStringLiteral("100");
        QTest::newRow("less than half a cent is zero") << 0.004 << QStringLiteral("0");
        QTest::newRow("half a cent is a cent") << 0.005 << QStringLiteral("0.01");
        QTest::newRow("a large price has all its digits, no exponent")
            << 1e15 << QStringLiteral("1000000000000000");
        // QCOMPARE takes a null and an empty QString as equal, so these last rows ask only for no
        // characters.
        QTest::newRow("a negative price has no keys") << -5.0 << QString();
        QTest::newRow("infinity has no keys")
            << std::numeric_limits<double>::infinity() << QString();
        QTest::newRow("NaN has no keys") << std::numeric_limits<double>::quiet_NaN() << QString();
    }

    void typesAPriceAsDigits() {
        QFETCH(double, price);
        QFETCH(QString, keys);
        QCOMPARE(PriceKeys(price), keys);
    }
};

QTEST_GUILESS_MAIN(TestPriceKeys)
#include "test_price_keys.moc"
