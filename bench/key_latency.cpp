// The Qt floors for key_latency.sh: bare Qt windows that answer a key the way
// the main window does, without any of its code, measured beside it.
//
//   key_latency_floor window   the main window's widgets (a menu bar, a status
//                              bar, six frames, 126 line edits, 3 drop-down
//                              lists, 3 check boxes, 5 tool buttons, a scroll
//                              bar) in the same style and font; a key let go
//                              in the focused field sets the texts of 14 fields
//   key_latency_floor line     one line edit taking the typed keys itself
#include "ui_font.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QToolButton>

#include <array>
#include <cstdio>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int ChangedFields = 14; // as many as bench_window's floor sets for a key

// On each key let go in the focused field, sets the changed fields to one of
// two texts in turn, as the sheet's cell, its partner and the totals change.
class FieldSetter : public QObject {
public:
    FieldSetter(QList<QLineEdit*> fields, QObject* parent)
        : QObject(parent), fields_(std::move(fields)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            longer_ = !longer_;
            for (int i = 0; i < fields_.size(); ++i) {
                fields_[i]->setText(QString::number(longer_ ? 125 + i : 12 + i));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QLineEdit*> fields_;
    bool longer_ = false;
};

std::unique_ptr<QMainWindow> MakeFloorWindow() {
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

    const QList<QLineEdit*> fields = window->findChildren<QLineEdit*>().mid(0, ChangedFields);
    QLineEdit* typedInto = fields[1];
    typedInto->setReadOnly(true); // like a price cell: the keys only change the sheet
    typedInto->installEventFilter(new FieldSetter(fields, typedInto));
    typedInto->setFocus();
    return window;
}

std::unique_ptr<QWidget> MakeLineEdit() {
    auto field = std::make_unique<QLineEdit>();
    field->setFixedSize(200, 24);
    field->setFocus();
    return field;
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc == 2 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (mode != u"window" && mode != u"line") {
        std::fprintf(stderr, "usage: key_latency_floor window|line\n");
        return 2;
    }
    QApplication application(argc, argv);
    if (QStyle* style = QStyleFactory::create(u"Windows"_s)) {
        QApplication::setStyle(style);
    }
    QApplication::setFont(UiFont());
    const std::unique_ptr<QWidget> window =
        mode == u"window" ? std::unique_ptr<QWidget>(MakeFloorWindow()) : MakeLineEdit();
    window->setWindowTitle(u"Key latency floor"_s);
    window->show();
    return QApplication::exec();
}
