/*
 * Compares the clipboard forms of a quote, tab-separated text and an HTML table, with literal
 * expected output, then sends both through the real clipboard. The odd sheet covers escaping and
 * strange figures, and the filled sheet serves the round trip.
 */
#include "quote_clipboard.h"
#include "quote_sheets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

using namespace Qt::StringLiterals;

class TestQuoteClipboard : public QObject {
    Q_OBJECT

private slots:
    // Columns for a spreadsheet: no tab or break inside a cell, no formula.
    void plainTextIsTabSeparated() {
        // Only rows 1, 3, 4 and 8 of the sheet are filled, and only they appear. The break and tab
        // in "Zalman CNPS 9700" become spaces, and "=СУММ" gets an apostrophe so that it stays
        // text. " .5" turns into ",5", while " 1.#INF" is no plain number and stays as typed. The
        // totals add 0.5 and 1 to 1,5.
        QCOMPARE(QuoteClipboardText(OddSheet()),
                 u"Покупатель\tИП \"Рога; копыта\"\tДата\t01.02.2027\tКурс\t512,5\n"
                 u"Категория\tМодель\tу.е.\tтенге\n"
                 u"Материнская плата\t<b>Gigabyte</b> & \"Ко\"\t,5\t1234,5\n"
                 u"Кулер\tZalman CNPS 9700\t\t\n"
                 u"Память\t'=СУММ(A1:A9)\t\t\n"
                 u"Видео плата\t\t 1.#INF\t 1.2E+07\n"
                 u"ИТОГО\t\t1,5\t12001234\n"
                 u"Компьютер в сборе\t\t1,5\t12001234\n"
                 u"Количество компьютеров\t1\t1,5\t12001234\n"_s);
    }

    // The same cells in a table, every text escaped, the break kept as a line.
    void htmlIsAnEscapedTable() {
        // Unlike the plain text, the formula has no apostrophe and the tab in the model survives.
        // Figures are aligned right, and totals are bold.
        QCOMPARE(
            QuoteClipboardHtml(OddSheet()),
            u"<html><head><meta charset=\"utf-8\"></head><body>\n"
            u"<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
            u"<tr><td>Покупатель</td><td>ИП &quot;Рога; копыта&quot;</td><td>Дата</td>"
            u"<td>01.02.2027</td><td>Курс</td><td align=\"right\">512,5</td></tr>\n"
            u"<tr><th>Категория</th><th>Модель</th><th>у.е.</th><th>тенге</th></tr>\n"
            u"<tr><td>Материнская плата</td><td>&lt;b&gt;Gigabyte&lt;/b&gt; &amp; "
            u"&quot;Ко&quot;</td><td align=\"right\">,5</td><td align=\"right\">1234,5</td></tr>\n"
            u"<tr><td>Кулер</td><td>Zalman<br>CNPS\t9700</td><td align=\"right\"></td>"
            u"<td align=\"right\"></td></tr>\n"
            u"<tr><td>Память</td><td>=СУММ(A1:A9)</td><td align=\"right\"></td>"
            u"<td align=\"right\"></td></tr>\n"
            u"<tr><td>Видео плата</td><td></td><td align=\"right\"> 1.#INF</td>"
            u"<td align=\"right\"> 1.2E+07</td></tr>\n"
            u"<tr><td><b>ИТОГО</b></td><td align=\"right\"></td><td "
            u"align=\"right\"><b>1,5</b></td><td align=\"right\"><b>12001234</b></td></tr>\n"
            u"<tr><td><b>Компьютер в сборе</b></td><td align=\"right\"></td><td "
            u"align=\"right\"><b>1,5</b></td><td align=\"right\"><b>12001234</b></td></tr>\n"
            u"<tr><td><b>Количество компьютеров</b></td><td align=\"right\"><b>1</b></td><td "
            u"align=\"right\"><b>1,5</b></td><td align=\"right\"><b>12001234</b></td></tr>\n"
            u"</table>\n</body></html>\n"_s);
    }

    // What the window puts on the clipboard: both, and both come back from it.
    void theClipboardTakesBoth() {
        // The clipboard takes ownership of the data, so the smart pointer has to let go of it;
        // otherwise it would be deleted twice.
        QGuiApplication::clipboard()->setMimeData(QuoteMimeData(FilledSheet()).release());
        // Still owned by the clipboard, so the test must not delete it.
        const QMimeData* pasted = QGuiApplication::clipboard()->mimeData();
        QVERIFY(pasted);
        QVERIFY(pasted->hasText() && pasted->hasHtml());
        QCOMPARE(pasted->text(), QuoteClipboardText(FilledSheet()));
        QCOMPARE(pasted->html(), QuoteClipboardHtml(FilledSheet()));
    }
};

// The clipboard belongs to the GUI application, so a core application would not do.
QTEST_MAIN(TestQuoteClipboard)
#include "test_quote_clipboard.moc"
