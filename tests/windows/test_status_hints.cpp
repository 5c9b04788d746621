/*
 * Checks the status bar that StatusHints fills: date and time panels that follow the clock, and a
 * text panel with the tool tip of the button last under the pointer. Window builds a small form,
 * registers two buttons and two clearing areas, and waits until it is on screen. The tests then
 * feed times to refresh(), change the zoom or move the mouse, and read the panels back. Each test
 * builds its own Window, so no hint or time carries over.
 */
#include "status_hints.h"

#include "number_text.h"
#include "twips.h"

#include <QDateTime>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

namespace {
// A stand-in main window: a button frame with two buttons, a frame with a
// field, and the status bar, on a bare background.
struct Window {
    // Declared first because the widgets below take it as parent, directly or through a frame, in
    // initialisers that run in the order of declaration. It owns them, so none is deleted by hand.
    QWidget background;
    QGroupBox* buttonFrame = new QGroupBox(QStringLiteral("Управляющие кнопки"), &background);
    QToolButton* clear = new QToolButton(buttonFrame);
    QToolButton* calc = new QToolButton(buttonFrame);
    QGroupBox* sheetFrame = new QGroupBox(QStringLiteral("Комплектация"), &background);
    QLineEdit* field = new QLineEdit(sheetFrame);
    QStatusBar* bar = new QStatusBar(&background);
    // Needs bar, so it stands after it; as the last member it is also destroyed first, while the
    // bar still exists.
    StatusHints hints{bar};

    Window() {
        // 551 pixels are the bar's 8265 twips at 15 twips to a pixel.
        background.setFixedSize(551, 300);
        sheetFrame->setGeometry(0, 0, 300, 200);
        field->setGeometry(10, 20, 100, 21);
        buttonFrame->setGeometry(320, 0, 200, 141);
        clear->setGeometry(12, 24, 49, 49);
        clear->setToolTip(QStringLiteral("Очистка полей"));
        calc->setGeometry(72, 24, 49, 49);
        calc->setToolTip(QStringLiteral("Запуск калькулятора"));
        bar->setGeometry(0, 300 - bar->height(), 551, bar->height());
        // The sheet's frame, its field and the bar itself are not registered, so a move over them
        // must leave the hint as it is.
        hints.addButton(clear);
        hints.addButton(calc);
        hints.addClearingArea(&background);
        hints.addClearingArea(buttonFrame);
        background.show();
        QVERIFY(QTest::qWaitForWindowExposed(&background));
    }

    // A bare spot of each place, or the middle of a control.
    void moveOnto(const QString& place) {
        // The points avoid the child widgets. In the button frame the buttons reach x 120 and y
        // 72, so (150, 110) is bare; on the background (540, 220) lies to the right of both frames
        // and below them.
        if (place == "Command1")
            QTest::mouseMove(clear);
        else if (place == "calc")
            QTest::mouseMove(calc);
        else if (place == "Frame5")
            QTest::mouseMove(buttonFrame, QPoint(150, 110));
        else if (place == "background")
            QTest::mouseMove(&background, QPoint(540, 220));
        else if (place == "Frame1")
            QTest::mouseMove(sheetFrame, QPoint(200, 150));
        else if (place == "Text1")
            QTest::mouseMove(field);
        else if (place == "SBar")
            QTest::mouseMove(bar, QPoint(300, bar->height() / 2));
        else
            QFAIL(qPrintable("no such place " + place));
    }
};
} // namespace

class TestStatusHints : public QObject {
    Q_OBJECT

private slots:
    void panels() {
        Window window;
        const QList<QLabel*> panels = {window.hints.datePanel(), window.hints.timePanel(),
                                       window.hints.textPanel()};
        for (QLabel* panel : panels)
            QCOMPARE(panel->parentWidget(), window.bar);
        QVERIFY(panels[0]->x() < panels[1]->x() && panels[1]->x() < panels[2]->x());
        QCOMPARE(panels[0]->width(), Pixels(1440));
        QCOMPARE(panels[1]->width(), Pixels(1440));
        QVERIFY(panels[2]->width() >= Pixels(1440));
        // The text panel takes the remaining width: its last pixel must lie beyond 541 in a bar of
        // 551.
        QVERIFY(panels[2]->geometry().right() > window.bar->width() - 10);
        QCOMPARE(panels[0]->toolTip(), QStringLiteral("Текущая дата"));
        QCOMPARE(panels[1]->toolTip(), QStringLiteral("Текущее время"));
        QCOMPARE(panels[2]->toolTip(), QString());
        QCOMPARE(window.bar->height(), Pixels(255));
        QVERIFY(window.bar->font().bold());
        QCOMPARE(window.bar->font().pointSizeF(), 8.25);
    }

    void panelsStandWhereTheLayoutPutsThem_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("at the normal size") << 100;
        QTest::newRow("at 200 %") << 200;
    }
    // Across the bar's 8265 twips: date and time 1440 each, the text panel the
    // rest, 5325, and two pixels between them.
    void panelsStandWhereTheLayoutPutsThem() {
        QFETCH(int, zoom);
        Window window;
        window.bar->setFixedWidth(Pixels(8265, zoom));
        window.hints.setZoom(zoom);
        const int height = Pixels(255, zoom);
        QCOMPARE(window.bar->height(), height);
        QCOMPARE(window.hints.datePanel()->geometry(), QRect(0, 0, Pixels(1440, zoom), height));
        // At 100 % the panels start at 0, 98 and 196 pixels and are 96, 96 and 355 wide. The 1470
        // twips are the date's 1440 and a gap of 30, which is two pixels.
        QCOMPARE(window.hints.timePanel()->geometry(),
                 QRect(Pixels(1470, zoom), 0, Pixels(1440, zoom), height));
        QCOMPARE(window.hints.textPanel()->geometry(),
                 QRect(Pixels(2940, zoom), 0, Pixels(5325, zoom), height));
        // QRect::right() is the last pixel inside, so at 100 % 196 + 355 - 1 = 550 meets a bar of
        // 551.
        QCOMPARE(window.hints.textPanel()->geometry().right(), window.bar->width() - 1);
        QCOMPARE(window.bar->font().pointSizeF(), 8.25 * zoom / 100);
    }

    // A menu item's status tip stands in the bar while it lasts.
    void aMessageStandsInForThePanels() {
        Window window;
        // QStatusBar hides its ordinary widgets during a temporary message but keeps permanent
        // ones, so the panels must have been added as ordinary ones. With no timeout given, the
        // message stays until it is cleared.
        window.bar->showMessage(QStringLiteral("/home/shop/Иванов.zelvan"));
        QVERIFY(!window.hints.textPanel()->isVisible());
        QVERIFY(!window.hints.datePanel()->isVisible());
        window.bar->clearMessage();
        QVERIFY(window.hints.textPanel()->isVisible());
        QVERIFY(window.hints.timePanel()->isVisible());
    }

    void startsWithTodayAndAnEmptyHint() {
        // Midnight may pass while the window is built, so the date from either side of that moment
        // is accepted.
        const QDateTime before = QDateTime::currentDateTime();
        Window window;
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY(window.hints.datePanel()->text() == DateText(before.date()) ||
                window.hints.datePanel()->text() == DateText(after.date()));
        QVERIFY(!window.hints.timePanel()->text().isEmpty());
        QCOMPARE(window.hints.textPanel()->text(), QString());
    }

    // In each row now and sameMinute must give the same text, and otherMinute, a minute or less
    // before now, a different one.
    void clock_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDateTime>("sameMinute");
        QTest::addColumn<QDateTime>("otherMinute");
        const QDate day(2004, 2, 3);
        // 23:59:59 must show as 23:59; a clock that rounded to the nearest minute would already
        // say midnight.
        QTest::newRow("the last second of the day shows its minute")
            << QDateTime(day, QTime(23, 59, 59)) << QDateTime(day, QTime(23, 59))
            << QDateTime(day, QTime(23, 58, 59));
        QTest::newRow("midnight shows the new minute")
            << QDateTime(day.addDays(1), QTime(0, 0)) << QDateTime(day.addDays(1), QTime(0, 0, 30))
            << QDateTime(day, QTime(23, 59, 59));
        QTest::newRow("ten at night")
            << QDateTime(day, QTime(22, 0)) << QDateTime(day, QTime(22, 0, 1))
            << QDateTime(day, QTime(21, 59));
    }
    void clock() {
        QFETCH(QDateTime, now);
        QFETCH(QDateTime, sameMinute);
        QFETCH(QDateTime, otherMinute);
        Window window;
        // No event loop runs between refresh() and the reading, so the bar's own clock cannot put
        // the present time in its place.
        window.hints.refresh(now);
        const QString time = window.hints.timePanel()->text();
        QCOMPARE(window.hints.datePanel()->text(), DateText(now.date()));
        window.hints.refresh(sameMinute);
        // The two texts are compared with each other because the form of the time depends on the
        // regional settings.
        QCOMPARE(window.hints.timePanel()->text(), time);
        window.hints.refresh(otherMinute);
        QVERIFY(window.hints.timePanel()->text() != time);
        // Where the regional form is a 24-hour one, exactly hours and minutes.
        if (QLocale::system().timeFormat(QLocale::ShortFormat).startsWith(u"HH:mm"))
            QCOMPARE(time, now.time().toString(u"HH:mm"));
    }

    void dateTurnsPastMidnight() {
        Window window;
        window.hints.refresh(QDateTime(QDate(2004, 2, 3), QTime(23, 59)));
        const QString evening = window.hints.datePanel()->text();
        window.hints.refresh(QDateTime(QDate(2004, 2, 4), QTime(0, 0)));
        QVERIFY(window.hints.datePanel()->text() != evening);
        QCOMPARE(window.hints.datePanel()->text(), DateText(QDate(2004, 2, 4)));
    }

    void panelsFollowTheSystemClock() {
        Window window;
        // Going back 400 days and two hours makes both texts stale; whole days alone would leave
        // the time of day as it is now.
        window.hints.refresh(QDateTime::currentDateTime().addDays(-400).addSecs(-2 * 3600));
        const QString staleTime = window.hints.timePanel()->text();
        // The wait runs the event loop, which lets the bar's own clock overwrite the old date.
        QTRY_COMPARE_WITH_TIMEOUT(window.hints.datePanel()->text(), DateText(QDate::currentDate()),
                                  3000);
        QVERIFY(window.hints.timePanel()->text() != staleTime);
    }

    // The moves are made in order and hint is the text left after the last one, so a row with two
    // moves shows whether the second replaces, clears or keeps what the first put there.
    void hints_data() {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QString>("hint");
        const QString clear = QStringLiteral("Очистка полей");
        const QString calc = QStringLiteral("Запуск калькулятора");
        QTest::newRow("a move over a button shows its tool tip")
            << QStringList{"Command1"} << clear;
        QTest::newRow("a move over another button shows that one")
            << QStringList{"Command1", "calc"} << calc;
        QTest::newRow("from calc onto the frame the hint shows and then clears")
            << QStringList{"calc", "Frame5"} << QString();
        QTest::newRow("the background clears the hint")
            << QStringList{"Command1", "background"} << QString();
        QTest::newRow("the sheet's frame leaves the hint") << QStringList{"calc", "Frame1"} << calc;
        QTest::newRow("a field leaves the hint") << QStringList{"Command1", "Text1"} << clear;
        QTest::newRow("the status bar leaves the hint") << QStringList{"calc", "SBar"} << calc;
        QTest::newRow("a move elsewhere shows nothing at start")
            << QStringList{"Text1"} << QString();
    }
    void hints() {
        QFETCH(QStringList, moves);
        QFETCH(QString, hint);
        Window window;
        for (const QString& place : moves)
            window.moveOnto(place);
        QCOMPARE(window.hints.textPanel()->text(), hint);
    }

    void hintFollowsTheCurrentToolTip() {
        Window window;
        window.moveOnto("calc");
        // A new tool tip alone leaves the shown hint as it was; the next move over the button
        // picks it up. The first move went to the middle, about (24, 24), so (5, 5) is a real
        // change of place.
        window.calc->setToolTip(QStringLiteral("Калькулятор"));
        QCOMPARE(window.hints.textPanel()->text(), QStringLiteral("Запуск калькулятора"));
        // A move to the same spot is no move at all.
        QTest::mouseMove(window.calc, QPoint(5, 5));
        QCOMPARE(window.hints.textPanel()->text(), QStringLiteral("Калькулятор"));
    }
};

QTEST_MAIN(TestStatusHints)
#include "test_status_hints.moc"
