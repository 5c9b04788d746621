// The window for completion_latency.sh: a model cell of the sheet's size and
// face with its completion over 100,000 items, so that the time from a key to
// the list under the cell can be taken in a real X server.
//
//   completion_latency DATABASE TEXT
//
// DATABASE is filled with 100,000 items of three suppliers first if it does
// not exist. The cell holds TEXT and the keyboard focus; the completion is the
// video card row's. For every key the cell takes, one line goes to standard
// output: the microseconds from the key's press reaching the cell to the end
// of the list's painting, or "closed" when the key closed the list.
#include "application_setup.h"
#include "model_completer.h"
#include "price_store.h"
#include "ui_font.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int Items = 100'000;
constexpr int VideoRow = RowIndex(SheetRow::VideoCard);
constexpr double Rate = 150;       // the sheet's at start
constexpr QSize CellSize{113, 17}; // the sheet's model cell at the normal zoom

struct Template {
    QString category;
    QString pattern;
    QStringList brands;
};

const QList<Template> Templates = {
    {u"Видеокарты"_s, u"Видеокарта %1 GeForce RTX %2 %3G"_s, {u"MSI"_s, u"ASUS"_s, u"Palit"_s}},
    {u"Видеокарты"_s, u"Видеокарта %1 Radeon RX %2 %3G"_s, {u"Sapphire"_s, u"PowerColor"_s}},
    {u"Процессоры"_s, u"Процессор %1 Core i%2-%3 BOX"_s, {u"Intel"_s}},
    {u"Оперативная память"_s, u"Память %1 DDR4-%2 %3 ГБ"_s, {u"Kingston"_s, u"Crucial"_s}},
    {u"Мониторы"_s, u"Монитор %1 %2 %3\""_s, {u"LG"_s, u"Samsung"_s, u"AOC"_s}},
    {u"Мыши"_s, u"Мышь %1 M%2 %3"_s, {u"Logitech"_s, u"A4Tech"_s, u"Genius"_s}},
};

bool Fill(PriceStore& store) {
    QRandomGenerator random(7);
    const QStringList suppliers{u"Альфа"_s, u"Бета"_s, u"Гамма"_s};
    for (const QString& supplier : suppliers) {
        QList<PriceItem> items;
        for (int i = 0; i < Items / 3 + 1; ++i) {
            const Template& pick = Templates[random.bounded(int(Templates.size()))];
            const QString model =
                pick.pattern.arg(pick.brands[random.bounded(int(pick.brands.size()))])
                    .arg(1000 + random.bounded(9000))
                    .arg(2 + random.bounded(30));
            items.append({pick.category, model, 10.0 + random.bounded(2000), Currency::Ue,
                          u"SKU%1"_s.arg(random.bounded(1'000'000))});
        }
        if (!store.replaceList({supplier, Currency::Ue, QDateTime::currentDateTime(), {}, items}))
            return false;
    }
    return true;
}

// Times each key from its press at the cell to the list painted for it.
class KeyToList : public QObject {
public:
    KeyToList(QLineEdit* cell, const ModelCompleter& completer)
        : cell_(cell), completer_(completer) {
        cell->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == cell_ && event->type() == QEvent::KeyPress) {
            pressed_.start();
            watchList();
        } else if (watched == cell_ && event->type() == QEvent::KeyRelease && pressed_.isValid() &&
                   !completer_.isOpen()) {
            std::printf("closed\n");
            std::fflush(stdout);
            pressed_.invalidate();
        } else if (event->type() == QEvent::Paint && pressed_.isValid() &&
                   watched == completer_.list()->viewport()) {
            // The end of the painting: the filter runs before it, so post the reading.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (!pressed_.isValid())
                        return;
                    std::printf("%lld\n", pressed_.nsecsElapsed() / 1000);
                    std::fflush(stdout);
                    pressed_.invalidate();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void watchList() {
        if (completer_.list() && !watching_) {
            completer_.list()->viewport()->installEventFilter(this);
            watching_ = true;
        }
    }

    QLineEdit* cell_;
    const ModelCompleter& completer_;
    QElapsedTimer pressed_;
    bool watching_ = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetUpApplication(application);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fprintf(stderr, "usage: completion_latency DATABASE TEXT\n");
        return 2;
    }
    const QString database = arguments[1];
    PriceStore store(database);
    if (!QFileInfo::exists(database) && !Fill(store)) {
        std::fprintf(stderr, "completion_latency: the store cannot be filled\n");
        return 1;
    }
    QWidget window;
    window.setWindowTitle(u"Completion latency"_s);
    auto* cell = new QLineEdit(arguments[2]);
    cell->setFixedSize(CellSize);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(cell);
    layout->addStretch();
    window.resize(300, 120);
    window.move(100, 100);
    ModelCompleter completer(
        cell, VideoRow, store, database, [] { return Rate; }, [](const PriceItem&) {});
    KeyToList timing(cell, completer);
    window.show();
    cell->setFocus();
    return QApplication::exec();
}
