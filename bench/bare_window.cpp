/*
 * Builds a plain window out of nested Qt widgets and hands it over unshown. Style and font go to
 * the application first, so a QApplication must already exist and both settings outlast this
 * window. Every child is given a parent, so deleting the window frees them all.
 */
#include "bare_window.h"

#include "ui_font.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolButton>
#include <array>

using namespace Qt::StringLiterals;

std::unique_ptr<QMainWindow> MakeBareWindow() {
    if (QStyle* style = QStyleFactory::create(u"Windows"_s)) {
        QApplication::setStyle(style);
    }
    QApplication::setFont(UiFont());
    auto window = std::make_unique<QMainWindow>();
    for (const QString& menu : {u"Файл"_s, u"Сервис"_s, u"?"_s}) {
        window->menuBar()->addMenu(menu)->addAction(menu);
    }
    for (int i = 0; i < 3; ++i) {
        window->statusBar()->addWidget(new QLabel(u"00:00"_s));
    }
    auto* background = new QWidget;
    background->setFixedSize(551, 480);
    window->setCentralWidget(background);
    std::array<QGroupBox*, 6> frames{};
    for (int i = 0; i < 6; ++i) {
        frames[i] = new QGroupBox(u"Комплектация"_s, background);
        // Frame 0 fills the left side; the others stack on the right every 80 pixels, so frame 3
        // starts at y = 160.
        frames[i]->setGeometry(i == 0 ? QRect(0, 0, 349, 477) : QRect(352, 80 * (i - 1), 197, 78));
    }
    for (int cell = 0; cell < 108; ++cell) {
        auto* field = new QLineEdit(cell % 4 == 0 ? u"Материнская плата"_s : QString(), frames[0]);
        field->setGeometry(8 + 85 * (cell / 27), 16 + 17 * (cell % 27), 84, 17);
    }
    for (int i = 0; i < 18; ++i) {
        new QLineEdit(frames[3 + i / 6]);
    }
    for (int i = 0; i < 3; ++i) {
        new QComboBox(frames[0]);
        new QCheckBox(u"Количество компьютеров"_s, frames[2]);
    }
    for (int i = 0; i < 5; ++i) {
        new QToolButton(frames[1]);
    }
    new QScrollBar(frames[4]);
    window->setFixedSize(window->sizeHint());
    return window;
}
