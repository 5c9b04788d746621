/*
 * Checks that shop details are validated, tidied and then saved as a whole or not at all. Tests of
 * a later change first call saved() to put good details on disk, then pass an altered set to
 * SaveShopDetails() and compare what a new Preferences object reads back, together with the files
 * left in the logo folder. The BIN and SVG rules are also tried directly through BinProblem() and
 * CheckLogo(), with rows from the matching _data() functions. The tests share one temporary
 * folder, and init() clears the saved state in it before each test and each data row.
 */
#include "file_fixtures.h"
#include "logo_files.h"
#include "preferences.h"
#include "shop_details_check.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Three Cyrillic letters in a row are enough, so a reason may also hold Latin file names or
// digits. The range leaves out "ё", which lies outside а-я in Unicode: "счёт" has no such run,
// "файл" has.
bool IsRussian(const QString& text) {
    return text.contains(QRegularExpression(u"[а-яА-Я]{3}"_s));
}

} // namespace

// folder_ lives as long as the test object, so an image written by one test is still there for the
// next one. Tests that depend on a file being absent must remove it themselves.
class TestShopDetailsCheck : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    QString path(const QString& name) const { return folder_.filePath(name); }
    // Nothing here creates config/ or data/shop/, so the code under test has to make both on the
    // first save.
    QString preferencesPath() const { return path(u"config/preferences.conf"_s); }
    QString logoFolder() const { return path(u"data/shop"_s); }
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also
    // break the comparisons. A folder that does not exist gives an empty list.
    QStringList copies() const { return QDir(logoFolder()).entryList(QDir::Files | QDir::Hidden); }

    // Details saved as the operator would save them, with a PNG logo.
    ShopDetails saved(const QString& logoName = u"logo.png"_s) {
        const QString logo = path(logoName);
        WriteFileBytes(logo, PngBytes());
        Preferences preferences(preferencesPath());
        const ShopDetails entered = {u"Веларо"_s,
                                     u"Алматы"_s,
                                     u"+7 727 250 00 00"_s,
                                     u"971240001315"_s,
                                     u"Гарантия 12 месяцев"_s,
                                     logo};
        // The result holds the details as the preferences keep them, so its logo is the path of
        // the copy in logoFolder(), not the path of the image written above. A failed save gives
        // empty details, which callers can tell by the empty logo.
        const FileResult result = SaveShopDetails(preferences, entered, logoFolder());
        return result ? preferences.shopDetails() : ShopDetails();
    }

private slots:
    void initTestCase() { QVERIFY(folder_.isValid()); }

    // Qt Test runs this before each test function and each data row. Without it the copy from an
    // earlier row would still be counted by copies().
    void init() {
        QFile::remove(preferencesPath());
        QDir(logoFolder()).removeRecursively();
    }

    void binsAreChecked_data() {
        QTest::addColumn<QString>("bin");
        QTest::addColumn<bool>("refused");
        // With the weights 1 to 11 the first eleven digits sum to 104, and 104 mod 11 = 5, which
        // is the last digit.
        QTest::newRow("twelve digits with their control digit") << u"971240001315"_s << false;
        QTest::newRow("the same in groups of three") << u"971 240 001 315"_s << false;
        // The first weights give 1 * 10 = 10, which is no single digit. The second weights start
        // at 3 and give the tenth place the weight 1, so the control digit is 1.
        QTest::newRow("a control digit by the second weights") << u"000000000101"_s << false;
        // A check that turned the remainder 10 into 0 instead of going on to the second weights
        // would accept this number.
        QTest::newRow("a wrong digit by the second weights") << u"000000000100"_s << true;
        QTest::newRow("a wrong control digit") << u"971240001316"_s << true;
        // Swapping the third and fourth digits lowers the sum from 104 to 103, and 103 mod 11 = 4
        // no longer matches the 5.
        QTest::newRow("two digits swapped") << u"972140001315"_s << true;
        QTest::newRow("eleven digits") << u"97124000131"_s << true;
        QTest::newRow("thirteen digits") << u"9712400013150"_s << true;
        QTest::newRow("a letter among the digits") << u"97124000131O"_s << true;
        QTest::newRow("no BIN at all, which a shop may leave out") << QString() << false;
    }

    void binsAreChecked() {
        QFETCH(QString, bin);
        QFETCH(bool, refused);
        const std::optional<QString> problem = BinProblem(bin);
        // An empty optional means the BIN is accepted; a value is the reason for refusing it.
        QCOMPARE(problem.has_value(), refused);
        if (problem)
            QVERIFY2(IsRussian(*problem), qPrintable(*problem));
    }

    // Trimmed, the BIN as digits, the logo as a copy of our own that outlives
    // the original, all in the group "shop" of the preferences file.
    void keepsTheDetailsInThePreferences() {
        const QString logo = path(u"Логотип магазина.png"_s);
        QVERIFY(WriteFileBytes(logo, PngBytes()));
        Preferences preferences(preferencesPath());
        const ShopDetails entered = {u"  Веларо "_s,
                                     u"Алматы, пр. Абая, 10\n"_s,
                                     u" +7 727 250 00 00"_s,
                                     u"971 240 001 315"_s,
                                     u"\nГарантия 12 месяцев.\nЦены — 3 дня.\n"_s,
                                     logo};
        const FileResult result = SaveShopDetails(preferences, entered, logoFolder());
        QVERIFY2(result, qPrintable(result.reason));

        // A second Preferences object reads the values from disk, so they can't come from the
        // memory of the one that saved them.
        const ShopDetails kept = Preferences(preferencesPath()).shopDetails();
        QCOMPARE(kept.name, u"Веларо"_s);
        QCOMPARE(kept.address, u"Алматы, пр. Абая, 10"_s);
        // The phone loses its outer blank but keeps the inner ones, unlike the BIN below, which is
        // stored without its group blanks.
        QCOMPARE(kept.phone, u"+7 727 250 00 00"_s);
        QCOMPARE(kept.bin, u"971240001315"_s);
        // Trimming touches the ends of the note only; the line break between its two lines stays.
        QCOMPARE(kept.note, u"Гарантия 12 месяцев.\nЦены — 3 дня."_s);
        QCOMPARE(QFileInfo(kept.logo).absolutePath(), QDir(logoFolder()).absolutePath());
        QVERIFY(kept.logo.endsWith(u".png"_s));
        QVERIFY(FileBytes(preferencesPath()).contains("[shop]"));

        // With the original gone, the checks below can pass only if the copy holds the bytes
        // itself.
        QVERIFY(QFile::remove(logo));
        QCOMPARE(FileBytes(kept.logo), PngBytes());
        QVERIFY(std::holds_alternative<LogoImage>(ReadLogo(kept.logo)));
        // Saved again unchanged, the copy is the same file.
        QVERIFY(SaveShopDetails(preferences, kept, logoFolder()));
        // The comparison includes the logo path. Here the logo entered already is the copy in our
        // folder, so clearing away the previous copy must not delete the file just saved.
        QCOMPARE(Preferences(preferencesPath()).shopDetails(), kept);
        QCOMPARE(copies().size(), 1);
    }

    void logosAreCheckedAndCopied_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("copySuffix"); // empty: refused

        QTest::newRow("a PNG") << u"new.png"_s << PngBytes() << u".png"_s;
        // The suffix of the copy follows the format found, not the name given: .jpeg becomes .jpg
        // here, and the SVG named svg.png below becomes .svg.
        QTest::newRow("a JPEG") << u"new.jpeg"_s << JpegBytes() << u".jpg"_s;
        QTest::newRow("an SVG") << u"new.svg"_s << SvgBytes() << u".svg"_s;
        QTest::newRow("an SVG named as a PNG, known by its content")
            << u"svg.png"_s << SvgBytes() << u".svg"_s;
        QTest::newRow("a text named as a PNG")
            << u"text.png"_s << QByteArray("Веларо\n") << QString();
        // A PNG's signature and header chunk take 8 + 25 = 33 bytes, so 60 bytes still look like a
        // PNG with a known size. Only reading on into the rest shows the damage.
        QTest::newRow("a PNG cut short") << u"short.png"_s << PngBytes().left(60) << QString();
        QTest::newRow("a BMP, none of the three") << u"new.bmp"_s << ImageBytes("bmp") << QString();
        QTest::newRow("an XML file that is no SVG")
            << u"page.svg"_s << QByteArray("<html><body>Веларо</body></html>") << QString();
        // Empty bytes in this row and the next two mean that the test body sets up the path by its
        // name, or leaves it missing.
        QTest::newRow("an image of 50 MB") << u"large.png"_s << QByteArray() << QString();
        QTest::newRow("a path that is gone") << u"gone.png"_s << QByteArray() << QString();
        QTest::newRow("a folder") << u"folder.png"_s << QByteArray() << QString();
    }

    void svgLogosDrawFromTheirOwnBytesOnly_data() {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QString>("reason"); // empty: accepted

        const QString outside = u"вне своего файла"_s;
        const QString styleSheet = u"внешнюю таблицу стилей"_s;
        // The expected text includes the link itself, so this row also checks that the reason
        // names what was refused.
        QTest::newRow("an image at an absolute path")
            << SvgAround("<image xlink:href=\"/home/shop/secret.png\" width=\"9\" height=\"9\"/>")
            << u"«/home/shop/secret.png» вне своего файла"_s;
        QTest::newRow("an image at a file URL")
            << SvgAround("<image href=\"file:///etc/passwd\" width=\"9\" height=\"9\"/>")
            << outside;
        QTest::newRow("an image on the web")
            << SvgAround("<image xlink:href=\" http://example.com/a.png\"/>") << outside;
        // A link counts as internal only if "#" is its very first character; trimming it before
        // the check would let this one through.
        QTest::newRow("an inside link after a blank, which Qt reads as a file name")
            << SvgAround("<image xlink:href=\" #r\" width=\"9\" height=\"9\"/>") << outside;
        QTest::newRow("a use of another file's element")
            << SvgAround("<use xlink:href=\"other.svg#part\"/>") << outside;
        // The prefix x is bound to the XLink namespace here, so a search for the text "xlink:href"
        // would miss the link.
        QTest::newRow("a link under a prefix of its own")
            << SvgAround("<image xmlns:x=\"http://www.w3.org/1999/xlink\" x:href=\"a.png\"/>")
            << outside;
        // Blanks and quotes inside url( ) and the capitals in the next row are valid CSS, so the
        // check has to see through both.
        QTest::newRow("a paint from another file in a style attribute")
            << SvgAround("<rect width=\"9\" height=\"9\" style=\"fill: url( 'p.svg#g' )\"/>")
            << outside;
        QTest::newRow("a url in a style sheet")
            << SvgAround("<style>rect { fill: URL(/tmp/p.png) }</style>") << outside;
        QTest::newRow("an imported style sheet")
            << SvgAround("<style><![CDATA[@import \"x.css\";]]></style>") << styleSheet;
        QTest::newRow("a style sheet processing instruction")
            << SvgAround({}, "<?xml-stylesheet type=\"text/css\" href=\"x.css\"?>") << styleSheet;
        // The reason expected is the DOCTYPE itself, whatever its entities would read.
        QTest::newRow("an entity read from a file")
            << SvgAround("<text y=\"50\">&secret;</text>",
                         "<!DOCTYPE svg [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>")
            << u"DOCTYPE"_s;
        // Cutting at 120 bytes leaves the document unclosed, and the damage is the reason
        // expected, not the link.
        QTest::newRow("a link inside a damaged file")
            << SvgAround("<image xlink:href=\"a.png\"/>").left(120) << u"файл повреждён"_s;

        // From here on the rows must be accepted: links to an element of the same document, and
        // data carried within it.
        QTest::newRow("a use of its own element")
            << SvgAround("<defs><rect id=\"r\" width=\"9\" height=\"9\"/></defs>"
                         "<use xlink:href=\"#r\"/>")
            << QString();
        QTest::newRow("a paint of its own")
            << SvgAround("<linearGradient id=\"g\"/><style>rect { fill: url(#g) }</style>"
                         "<rect width=\"9\" height=\"9\" fill=\"url(#g)\"/>")
            << QString();
        QTest::newRow("an image carried inside")
            << SvgAround("<image width=\"20\" height=\"10\" xlink:href=\"data:image/png;base64," +
                         PngBytes().toBase64() + "\"/>")
            << QString();
    }

    // Qt's SVG reader would open what a link names and draw it into the quote.
    void svgLogosDrawFromTheirOwnBytesOnly() {
        QFETCH(QByteArray, svg);
        QFETCH(QString, reason);

        const auto checked = CheckLogo(svg);
        if (reason.isEmpty()) {
            const auto* logo = std::get_if<LogoImage>(&checked);
            const auto* why = std::get_if<QString>(&checked);
            QVERIFY2(logo, qPrintable(why ? *why : QString()));
            // The size is that of the drawing SvgAround() builds, not of the 9 by 9 or 20 by 10
            // elements placed inside it.
            QCOMPARE(logo->size, QSize(200, 100));
            return;
        }
        const auto* why = std::get_if<QString>(&checked);
        QVERIFY2(why, "refused");
        QVERIFY2(why->contains(reason) && IsRussian(*why), qPrintable(*why));
    }

    // A refused logo keeps the previous details and their copy; an accepted
    // one replaces the copy.
    void logosAreCheckedAndCopied() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, copySuffix);
        const ShopDetails before = saved();
        // An empty logo would mean that saved() failed, and comparing with empty details would
        // then prove nothing.
        QVERIFY(!before.logo.isEmpty());

        const QString logo = path(name);
        QFile::remove(logo);
        if (name == u"large.png"_s) {
            QVERIFY(WriteFileBytes(logo, PngBytes()));
            // Growing the file keeps the PNG at its start, so the row differs from an accepted
            // logo by what follows and by its size of 52,428,800 bytes.
            QVERIFY(QFile::resize(logo, 50LL * 1024 * 1024));
        } else if (name == u"folder.png"_s) {
            QVERIFY(QDir().mkpath(logo));
        } else if (!bytes.isEmpty()) {
            // "gone.png" reaches none of the branches, as its bytes are empty, so the path stays
            // missing.
            QVERIFY(WriteFileBytes(logo, bytes));
        }
        ShopDetails entered = before;
        entered.logo = logo;
        Preferences preferences(preferencesPath());
        const FileResult result = SaveShopDetails(preferences, entered, logoFolder());

        const ShopDetails after = Preferences(preferencesPath()).shopDetails();
        if (copySuffix.isEmpty()) {
            QVERIFY(!result);
            QVERIFY2(IsRussian(result.reason), qPrintable(result.reason));
            QCOMPARE(after, before);
            // The exact list shows both that the previous copy survived and that nothing of the
            // refused image was left behind.
            QCOMPARE(copies(), QStringList{QFileInfo(before.logo).fileName()});
        } else {
            QVERIFY2(result, qPrintable(result.reason));
            QVERIFY(after.logo.endsWith(copySuffix));
            // The copy must match byte for byte, so an image is not encoded again on its way in.
            QCOMPARE(FileBytes(after.logo), bytes);
            QCOMPARE(copies(), QStringList{QFileInfo(after.logo).fileName()});
        }
    }

    void aBadBinKeepsThePreviousDetails() {
        const ShopDetails before = saved();
        ShopDetails entered = before;
        // The new name is valid by itself; it must still not be stored, because one bad field
        // refuses the whole set.
        entered.name = u"Другой магазин"_s;
        entered.bin = u"123"_s;
        Preferences preferences(preferencesPath());
        const FileResult result = SaveShopDetails(preferences, entered, logoFolder());
        QVERIFY(!result);
        QVERIFY2(IsRussian(result.reason), qPrintable(result.reason));
        QCOMPARE(Preferences(preferencesPath()).shopDetails(), before);
    }

    // Only a copy of our own is ever removed, never an image named by hand.
    void clearingTheLogoRemovesOnlyOurCopy() {
        ShopDetails details = saved();
        const QString copy = details.logo;
        details.logo.clear();
        Preferences preferences(preferencesPath());
        QVERIFY(SaveShopDetails(preferences, details, logoFolder()));
        QVERIFY(!QFile::exists(copy));
        QCOMPARE(Preferences(preferencesPath()).shopDetails().logo, QString());

        const QString elsewhere = path(u"elsewhere.png"_s);
        QVERIFY(WriteFileBytes(elsewhere, PngBytes()));
        details.logo = elsewhere;
        // setShopDetails() is called directly, without SaveShopDetails(), so the preferences name
        // an image outside logoFolder(), as after an edit by hand.
        QVERIFY(preferences.setShopDetails(details));
        details.logo.clear();
        QVERIFY(SaveShopDetails(preferences, details, logoFolder()));
        QVERIFY(QFile::exists(elsewhere));
    }

    void anUnwritablePreferencesFileChangesNothing() {
        const ShopDetails before = saved();
        // The details must be saved before the file is made immutable. The holder stays in scope
        // until the test ends, so it covers the save below and the checks after it.
        const auto immutable = std::make_unique<ImmutableFile>(preferencesPath());
        if (!immutable->ok())
            QSKIP("the file system takes no immutable attribute");
        const QByteArray file = FileBytes(preferencesPath());
        ShopDetails entered = before;
        entered.name = u"Другой магазин"_s;
        QVERIFY(WriteFileBytes(path(u"other.svg"_s), SvgBytes()));
        // The new logo is an SVG while the old one is a PNG, so a copy left over from the failed
        // save would appear as a second file.
        entered.logo = path(u"other.svg"_s);

        Preferences preferences(preferencesPath());
        const FileResult result = SaveShopDetails(preferences, entered, logoFolder());
        QVERIFY(!result);
        QVERIFY2(IsRussian(result.reason), qPrintable(result.reason));
        // This asks the same object that failed to save, so its values in memory must be the old
        // ones too, not just those on disk.
        QCOMPARE(preferences.shopDetails(), before);
        QCOMPARE(FileBytes(preferencesPath()), file);
        QCOMPARE(copies(), QStringList{QFileInfo(before.logo).fileName()});
    }
};

QTEST_MAIN(TestShopDetailsCheck)
#include "test_shop_details_check.moc"
