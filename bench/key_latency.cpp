// The Qt floors for key_latency.sh: bare Qt windows that answer a key the way
// the main window does, without any of its code, measured beside it.
//
//   key_latency_floor window   the main window's widgets (a menu bar, a status
//                              bar, six frames, 126 line edits, 3 drop-down
//                              lists, 3 check boxes, 5 tool buttons, a scroll
//                              bar) in the same style and font; a key let go
//                              in the focused field sets the texts of 14 fields
//   key_latency_floor line     one line edit taking the typed keys itself
#include "bare_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>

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
    auto window = MakeBareWindow();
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
    const std::unique_ptr<QWidget> window =
        mode == u"window" ? std::unique_ptr<QWidget>(MakeFloorWindow()) : MakeLineEdit();
    window->setWindowTitle(u"Key latency floor"_s);
    window->show();
    return QApplication::exec();
}
