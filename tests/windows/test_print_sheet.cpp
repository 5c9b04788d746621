#include "centring.h"
#include "modal_answers.h"
#include "page_image.h"
#include "print_layout.h"
#include "print_sheet.h"
#include "sample_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Every source field carries its own name, blanks around it, so that a text
// copied from the wrong field, or trimmed, shows.
PriceSheet NamedSheet() {
    PriceSheet sheet;
    const auto name = [](const char* field, int index) {
        return QStringLiteral(" %1(%2) ").arg(QLatin1String(field)).arg(index);
    };
    for (int i = 0; i < int(sheet.Text1.size()); ++i) {
        sheet.Text1[i] = name("Text1", i);
    }
    for (int c = 0; c < CellCount; ++c) {
        sheet.Combo2[c] = name("Combo2", c);
    }
    for (int k = 1; k < int(sheet.Text2.size()); ++k) {
        sheet.Text2[k] = name("Text2", k);
    }
    sheet.Text3 = QStringLiteral(" Text3 ");
    sheet.Text4 = {name("Text4", 0), name("Text4", 1)};
    return sheet;
}

QString PdfPages(const QString& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished();
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = text.indexOf(QStringLiteral("Pages:"));
    return at < 0 ? QString() : text.mid(at + 6).section(QLatin1Char('\n'), 0, 0).trimmed();
}

} // namespace

class TestPrintSheet : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void load_copiesEachSourceText_data();
    void load_copiesEachSourceText();
    void load_givesEmptyFieldsForEmptySources();
    void fields_existOnlyAtTheSheetsIndices();
    void layout_placesItemsWhereTheTablesSay_data();
    void layout_placesItemsWhereTheTablesSay();
    void longText_showsFromItsStart();
    void editsStayOnTheSheetAndTheNextOpeningStartsAfresh();
    void position_isCentredOverTheMainWindowUnclamped_data();
    void position_isCentredOverTheMainWindowUnclamped();
    void keyboardOrder_runsFromTheButtonsThroughTheFields();
    void opening_focusesPrintSoSpacePrintsAtOnce();
    void noPrinter_keepsTheSheetOpenWithItsEdits_data();
    void noPrinter_keepsTheSheetOpenWithItsEdits();
    void pdfPage_showsTheSheetWithTheLogoAtItsSize();
    void showPrintSheet_holdsTheMainWindowUntilClosed();

private:
    QTemporaryDir dir;
};

void TestPrintSheet::initTestCase() {
    // No spooler: the default printer is missing, whatever the machine has.
    qputenv("CUPS_SERVER", dir.filePath(QStringLiteral("no-cupsd.sock")).toLocal8Bit());
    QVERIFY(dir.isValid());
}

void TestPrintSheet::load_copiesEachSourceText_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("sourceFirst");
    QTest::newRow("the header and total fields copy Text1") << 0 << 8 << "Text1" << 0;
    QTest::newRow("the category column copies Combo2(0..23)") << 9 << 32 << "Combo2" << 0;
    QTest::newRow("the model column copies Combo2(24..47)") << 33 << 56 << "Combo2" << 24;
    QTest::newRow("the у.е. column copies Combo2(48..71)") << 57 << 80 << "Combo2" << 48;
    QTest::newRow("the тенге column copies Combo2(72..95)") << 81 << 104 << "Combo2" << 72;
    QTest::newRow("the assembled computer copies Text2(1..18)") << 109 << 126 << "Text2" << 1;
    QTest::newRow("the quantity totals copy Text4") << 127 << 128 << "Text4" << 0;
}

void TestPrintSheet::load_copiesEachSourceText() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, source);
    QFETCH(int, sourceFirst);
    const Form1 form(nullptr, NamedSheet());
    for (int index = first; index <= last; ++index) {
        QCOMPARE(form.field(index)->text(),
                 QStringLiteral(" %1(%2) ").arg(source).arg(sourceFirst + index - first));
    }
    QCOMPARE(form.field(QuantityField)->text(), QStringLiteral(" Text3 "));
}

void TestPrintSheet::load_givesEmptyFieldsForEmptySources() {
    const Form1 form(nullptr, PriceSheet{});
    for (int index = 0; index <= LastField; ++index) {
        if (QLineEdit* field = form.field(index)) {
            QVERIFY2(field->text().isEmpty(), qPrintable(QString::number(index)));
        }
    }
}

void TestPrintSheet::fields_existOnlyAtTheSheetsIndices() {
    const Form1 form(nullptr, SampleSheet());
    for (int index : {105, 106, 107, 108, -1, LastField + 1}) {
        QVERIFY2(form.field(index) == nullptr, qPrintable(QString::number(index)));
    }
    QCOMPARE(form.findChildren<QLineEdit*>().size(), FieldCount);
}

void TestPrintSheet::layout_placesItemsWhereTheTablesSay_data() {
    QTest::addColumn<int>("index"); // a field, or -1 print, -2 cancel, -3 the logo
    QTest::addColumn<QRect>("place");
    QTest::newRow("the customer caption at the top left") << 0 << QRect(8, 8, 141, 15);
    QTest::newRow("the customer beside it, wider") << 1 << QRect(156, 8, 237, 15);
    QTest::newRow("the rate") << 5 << QRect(352, 28, 41, 15);
    QTest::newRow("the category of the first row") << 9 << QRect(8, 48, 141, 15);
    QTest::newRow("the model of row 1, 300 twips lower") << 34 << QRect(156, 68, 141, 15);
    QTest::newRow("the у.е. of row 12") << 69 << QRect(304, 288, 41, 15);
    QTest::newRow("the тенге of the last row") << 104 << QRect(352, 508, 41, 15);
    QTest::newRow("the configuration total in у.е.") << 7 << QRect(208, 528, 89, 15);
    QTest::newRow("the first assembled item") << 109 << QRect(404, 308, 133, 15);
    QTest::newRow("the UPS in тенге, 360 twips a row") << 123 << QRect(592, 404, 41, 15);
    QTest::newRow("the assembled total in у.е.") << 125 << QRect(544, 428, 41, 15);
    QTest::newRow("the number of computers, taller") << 129 << QRect(492, 476, 49, 31);
    QTest::newRow("the тенге total times the number") << 128 << QRect(520, 516, 113, 15);
    QTest::newRow("the print button") << -1 << QRect(532, 120, 81, 72);
    QTest::newRow("the cancel button") << -2 << QRect(428, 120, 81, 72);
    QTest::newRow("the logo over both buttons") << -3 << QRect(424, 52, 200, 172);
}

void TestPrintSheet::layout_placesItemsWhereTheTablesSay() {
    QFETCH(int, index);
    QFETCH(QRect, place);
    const Form1 form(nullptr, SampleSheet());
    const QWidget* item = index >= 0    ? form.field(index)
                          : index == -1 ? static_cast<QWidget*>(form.printButton())
                          : index == -2 ? static_cast<QWidget*>(form.cancelButton())
                                        : form.logo();
    QCOMPARE(item->geometry(), place);
    QCOMPARE(form.size(), QSize(643, 551));
}

void TestPrintSheet::longText_showsFromItsStart() {
    Form1 form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QLineEdit* model = form.field(34);
    QCOMPARE(model->text(), LongModel);
    QVERIFY(model->fontMetrics().horizontalAdvance(LongModel) > model->width());
    QCOMPARE(model->cursorPosition(), 0);
    // The field's own picture starts with the text's start: the same as a
    // field holding only its first word.
    QLineEdit start(QStringLiteral("ASUS"), &form);
    start.setFrame(false);
    start.setGeometry(model->geometry());
    const QImage shown = model->grab().toImage();
    const QImage first = start.grab().toImage();
    const int wordWidth = model->fontMetrics().horizontalAdvance(QStringLiteral("ASUS"));
    QCOMPARE(shown.copy(0, 0, wordWidth, shown.height()),
             first.copy(0, 0, wordWidth, first.height()));
}

void TestPrintSheet::editsStayOnTheSheetAndTheNextOpeningStartsAfresh() {
    PriceSheet sheet = SampleSheet();
    const PriceSheet before = sheet;
    {
        Form1 form(nullptr, sheet);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.field(57)->setFocus();
        form.field(57)->selectAll();
        QTest::keyClicks(form.field(57), QStringLiteral("99"));
        QCOMPARE(form.field(57)->text(), QStringLiteral("99"));
        QTest::mouseClick(form.cancelButton(), Qt::LeftButton);
        QVERIFY(!form.isVisible());
    }
    QCOMPARE(sheet.Combo2, before.Combo2);
    sheet.Combo2[CellIndex(Column::Ue, 0)] = QStringLiteral("40");
    const Form1 again(nullptr, sheet);
    QCOMPARE(again.field(57)->text(), QStringLiteral("40"));
}

void TestPrintSheet::position_isCentredOverTheMainWindowUnclamped_data() {
    QTest::addColumn<QRect>("mainWindow");
    QTest::addColumn<QPoint>("sheet");
    QTest::newRow("a narrower main window has the sheet beyond both its sides")
        << QRect(300, 200, 559, 531) << QPoint(258, 190);
    QTest::newRow("a main window at the screen's corner takes the sheet off screen")
        << QRect(0, 0, 559, 531) << QPoint(-42, -10);
    QTest::newRow("a main window partly off screen takes the sheet further off")
        << QRect(-200, -20, 559, 531) << QPoint(-242, -30);
    QTest::newRow("a larger main window holds the sheet inside it")
        << QRect(100, 100, 843, 751) << QPoint(200, 200);
}

void TestPrintSheet::position_isCentredOverTheMainWindowUnclamped() {
    QFETCH(QRect, mainWindow);
    QFETCH(QPoint, sheet);
    QWidget main;
    main.setGeometry(mainWindow);
    const Form1 form(&main, SampleSheet());
    QCOMPARE(form.pos(), sheet);
}

void TestPrintSheet::keyboardOrder_runsFromTheButtonsThroughTheFields() {
    Form1 form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QList<QWidget*> expected{form.printButton(), form.cancelButton()};
    for (int index = 0; index <= LastField; ++index) {
        if (form.field(index) != nullptr) {
            expected << form.field(index);
        }
    }
    expected << form.printButton(); // and round again
    QList<QWidget*> visited{QApplication::focusWidget()};
    for (int step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    QCOMPARE(visited, expected);
}

void TestPrintSheet::opening_focusesPrintSoSpacePrintsAtOnce() {
    Form1 form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), form.printButton());
    const ModalAnswers operatorAnswers(QStringLiteral("Не сохранять"));
    QTest::keyClick(form.printButton(), Qt::Key_Space);
    QCOMPARE(operatorAnswers.messages().size(), 1);
}

void TestPrintSheet::noPrinter_keepsTheSheetOpenWithItsEdits_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<int>("messages");
    QTest::newRow("declining the PDF") << "Не сохранять" << QString() << 1;
    QTest::newRow("cancelling the file dialog") << "Сохранить" << QString() << 1;
    QTest::newRow("a PDF file that cannot be created")
        << "Сохранить" << QStringLiteral("missing/sheet.pdf") << 2;
}

void TestPrintSheet::noPrinter_keepsTheSheetOpenWithItsEdits() {
    QFETCH(QString, button);
    QFETCH(QString, pdfName);
    QFETCH(int, messages);
    Form1 form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.field(1)->setText(QStringLiteral("ИП Сейткали"));
    const ModalAnswers operatorAnswers(button, pdfName.isNull() ? pdfName : dir.filePath(pdfName));
    QTest::mouseClick(form.printButton(), Qt::LeftButton);
    QCOMPARE(operatorAnswers.messages().size(), messages);
    QVERIFY(operatorAnswers.messages().constFirst().contains(QStringLiteral("не выбран принтер")));
    QVERIFY(operatorAnswers.messages().constFirst().contains(QStringLiteral("PDF")));
    QVERIFY(form.isVisible());
    QCOMPARE(form.field(1)->text(), QStringLiteral("ИП Сейткали"));
    QVERIFY(form.printButton()->isVisible());
    QVERIFY(form.cancelButton()->isVisible());
    QVERIFY(!form.logo()->isVisible());
}

void TestPrintSheet::pdfPage_showsTheSheetWithTheLogoAtItsSize() {
    Form1 form(nullptr, SampleSheet());
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const QImage screen = form.grab().toImage();
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const ModalAnswers operatorAnswers(QStringLiteral("Сохранить"), pdf);
    QTest::mouseClick(form.printButton(), Qt::LeftButton);
    QVERIFY2(!form.isVisible(), "a saved page closes the sheet, as printing does");
    QCOMPARE(PdfPages(pdf), QStringLiteral("1"));

    constexpr int Dpi = 100;
    PageImage page{RenderPdfPage(pdf, Dpi), Dpi, {}};
    QVERIFY(!page.image.isNull());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    page.sheetOrigin = printer.pageLayout().paintRect(QPageLayout::Inch).topLeft() * Dpi;

    // The frame, 2 pixels inside the sheet's edge, at its physical size.
    const QRect ink = InkBounds(page.image);
    const QRect frame = page.place({45, 45, 9570 - 45, 8190 - 45});
    QVERIFY2(std::abs(ink.left() - frame.left()) <= 1 && std::abs(ink.top() - frame.top()) <= 1,
             "the sheet stands at the top left of the printable area");
    QVERIFY2(std::abs(ink.width() - frame.width()) <= 2 &&
                 std::abs(ink.height() - frame.height()) <= 2,
             "the sheet keeps its own size, about 17.0 by 14.6 cm");

    // Where the buttons stood on screen the page shows the logo.
    const QImage logo(QStringLiteral(":/logo/velaro.png"));
    QVERIFY(!logo.isNull());
    const QImage logoOnPage = page.image.copy(page.place(LogoRect));
    QVERIFY(InkShare(logoOnPage) > 0.1);
    QVERIFY2(Difference(logoOnPage, logo) < 8, "the page shows the logo");
    for (const TwipsRect button : {PrintButtonRect, CancelButtonRect}) {
        const QRect onScreen = ToPixels(button);
        const QImage underButton = logo.copy(onScreen.translated(-ToPixels(LogoRect).topLeft()));
        QVERIFY2(Difference(page.image.copy(page.place(button)), underButton) < 8,
                 "the page shows no buttons");
    }

    // Each field prints as the sheet shows it, cut at the same edge; the rules
    // above and below are left out of the comparison.
    for (int index : {0, 1, 3, 34, 35, 81, 109, 114, 128, QuantityField}) {
        TwipsRect inside = FieldRect(index);
        inside.top += TwipsPerPixel;
        inside.height -= 2 * TwipsPerPixel;
        const QImage printed = page.image.copy(page.place(inside));
        const QImage shown = screen.copy(ToPixels(inside));
        QVERIFY2(InkShare(printed) > 0.02, qPrintable(QString::number(index)));
        QVERIFY2(Likeness(printed, shown) > 0.7, qPrintable(QString::number(index)));
    }
}

void TestPrintSheet::showPrintSheet_holdsTheMainWindowUntilClosed() {
    QWidget main;
    main.setGeometry(300, 200, 559, 531);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    struct Seen {
        bool open = false, modal = false, frameless = false, tool = false;
        QPoint position;
    } seen;
    QTimer::singleShot(0, [&seen] {
        if (auto* form = qobject_cast<Form1*>(QApplication::activeModalWidget())) {
            seen = {true, form->isModal(), form->windowFlags().testFlag(Qt::FramelessWindowHint),
                    form->windowType() == Qt::Tool, form->pos()};
            form->cancelButton()->click();
        }
    });
    ShowPrintSheet(&main, SampleSheet());
    QVERIFY2(seen.open, "the sheet opens as the modal window");
    QVERIFY(seen.modal);
    QVERIFY2(seen.frameless && seen.tool, "no border, no task bar entry");
    QCOMPARE(seen.position, CentredOver(main.frameGeometry(), QSize(643, 551)));
    QVERIFY2(main.findChildren<Form1*>().isEmpty(), "the closed sheet is discarded");
}

QTEST_MAIN(TestPrintSheet)
#include "test_print_sheet.moc"
