// The compiled-in pictures: every icon and frame loads as a 32 x 32 picture in the
// standard 16-colour palette with a transparency mask, and the logo as a 200 x 172
// 256-colour picture on white.
#include <QDirIterator>
#include <QImage>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <array>

namespace {

// Each entry carries full alpha in its top byte, so an opaque ARGB32 pixel can be compared with it
// directly, without masking.
constexpr std::array<QRgb, 16> vgaPalette = {
    0xFF000000, 0xFF000080, 0xFF008000, 0xFF008080, 0xFF800000, 0xFF800080, 0xFF808000, 0xFFC0C0C0,
    0xFF808080, 0xFF0000FF, 0xFF00FF00, 0xFF00FFFF, 0xFFFF0000, 0xFFFF00FF, 0xFFFFFF00, 0xFFFFFFFF,
};

struct Icon {
    const char* name;
    const char* path;
};

// The name labels the data row in the test's output. A picture added to the resource folders must
// be listed here too, or everyCompiledInPictureIsChecked fails.
constexpr std::array<Icon, 15> icons = {{
    {"the window icon", ":/icons/zelvan.xpm"},
    {"the clear-fields button", ":/icons/clear.xpm"},
    {"the calculator button", ":/icons/calc.xpm"},
    {"the print-data button", ":/icons/print.xpm"},
    {"the save button", ":/icons/save.xpm"},
    {"the exit button", ":/icons/exit.xpm"},
    {"the print sheet's print button", ":/icons/printer.xpm"},
    {"the print sheet's cancel button", ":/icons/cancel.xpm"},
    {"frame 1, a system unit", ":/frames/frame1.xpm"},
    {"frame 2, a keyboard", ":/frames/frame2.xpm"},
    {"frame 3, an expansion card", ":/frames/frame3.xpm"},
    {"frame 4, a monitor", ":/frames/frame4.xpm"},
    {"frame 5, a mouse", ":/frames/frame5.xpm"},
    {"frame 6, a printer", ":/frames/frame6.xpm"},
    {"frame 7, a compact disc", ":/frames/frame7.xpm"},
}};
const QString logoPath = ":/logo/velaro.png";

// One common format makes pixels comparable whatever the file's own format is. A picture that
// fails to load stays null through the conversion, so callers check isNull() on the result.
QImage argb(const QString& path) {
    return QImage(path).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void iconIsA32x32VgaPictureWithTransparency_data();
    void iconIsA32x32VgaPictureWithTransparency();
    void logoIsA256Colour200x172PictureOnWhite();
    void animationFramesAllDiffer();
    void everyCompiledInPictureIsChecked();
};

void TestPictures::iconIsA32x32VgaPictureWithTransparency_data() {
    QTest::addColumn<QString>("path");
    for (const Icon& icon : icons)
        QTest::newRow(icon.name) << QString(icon.path);
}

// Checks one picture pixel by pixel and stops at the first bad one; the counts gathered on the way
// are judged after the loop.
void TestPictures::iconIsA32x32VgaPictureWithTransparency() {
    QFETCH(QString, path);
    const QImage image = argb(path);
    QVERIFY2(!image.isNull(), "the picture does not load");
    QCOMPARE(image.size(), QSize(32, 32));

    QSet<QRgb> colours;
    int transparent = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            QVERIFY2(alpha == 0 || alpha == 255, "a mask is either see-through or opaque");
            // Must come before the palette check: a see-through pixel has alpha 0 and equals no
            // palette entry. It is left out of the colour count as well.
            if (alpha == 0) {
                ++transparent;
                continue;
            }
            QVERIFY2(std::ranges::find(vgaPalette, pixel) != vgaPalette.end(),
                     qPrintable(QString("colour %1 at %2,%3 is not a standard 16-colour one")
                                    .arg(pixel, 8, 16)
                                    .arg(x)
                                    .arg(y)));
            colours.insert(pixel);
        }
    }
    QVERIFY(colours.size() <= 16);
    // Counts opaque colours only, so transparency does not pass for one of the three.
    QVERIFY2(colours.size() >= 3, "an icon needs an outline and at least two fill colours");
    QVERIFY2(transparent > 0, "the icon has no transparent pixels");
    // At least a quarter must be opaque: 256 of the 1024 pixels, so at most 768 may be
    // transparent.
    QVERIFY2(32 * 32 - transparent >= 32 * 32 / 4, "the icon is mostly empty");
}

void TestPictures::logoIsA256Colour200x172PictureOnWhite() {
    const QImage logo(logoPath);
    QVERIFY2(!logo.isNull(), "the logo does not load");
    QCOMPARE(logo.size(), QSize(200, 172));
    // Checked on the picture as loaded, since the conversion below gives up the colour table.
    QCOMPARE(logo.format(), QImage::Format_Indexed8);
    QVERIFY(logo.colorCount() <= 256);

    const QImage pixels = logo.convertToFormat(QImage::Format_ARGB32);
    const QRgb white = qRgb(255, 255, 255);
    // The last column is 199 and the last row 171, one less than the size. Four white corners
    // stand for the white ground.
    for (const QPoint corner : {QPoint(0, 0), QPoint(199, 0), QPoint(0, 171), QPoint(199, 171)})
        QCOMPARE(pixels.pixel(corner), white);
    QSet<QRgb> colours;
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            colours.insert(pixels.pixel(x, y));
    QVERIFY2(colours.size() > 16, "the logo should be more than a blank ground");
}

void TestPictures::animationFramesAllDiffer() {
    std::array<QImage, 7> frames;
    for (int i = 0; i < 7; ++i)
        frames[i] = argb(QString(":/frames/frame%1.xpm").arg(i + 1));
    // Each pair is compared once, as j starts after i: 6 + 5 + ... + 1 = 21 comparisons. A later
    // frame that failed to load differs from a loaded one here, but is caught when i reaches it.
    for (int i = 0; i < 7; ++i) {
        QVERIFY(!frames[i].isNull());
        for (int j = i + 1; j < 7; ++j)
            QVERIFY2(frames[i] != frames[j],
                     qPrintable(QString("frames %1 and %2 are the same").arg(i + 1).arg(j + 1)));
    }
}

// Compares the resources with the list in both directions: a picture that no test covers and a
// listed path that is not compiled in both fail.
void TestPictures::everyCompiledInPictureIsChecked() {
    QStringList found;
    for (const char* folder : {":/icons", ":/frames", ":/logo"}) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << it.next();
    }
    QStringList expected{logoPath};
    for (const Icon& icon : icons)
        expected << icon.path;
    // The order of a directory walk is not the order of the table, so both sides are sorted first.
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
}

QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
