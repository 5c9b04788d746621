// The main window against a bare Qt window with the same widgets (the floor):
// start-up to the first painted window, counted from before the process is
// started, and one key release in a price cell to every field updated and
// painted. Each figure comes from child processes of this program, one
// QApplication each, on the offscreen platform and, where DISPLAY names an X
// server, on xcb.
//
//   bench_window [RUNS]                             the figures (RUNS 20)
//   bench_window --start=zelvan|bare SINCE FOLDER   one start-up, in µs
//   bench_window --keys=zelvan|bare COUNT FOLDER    key releases, in µs
#include "application_setup.h"
#include "bare_window.h"
#include "main_window.h"
#include "settings_file.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Zelvan, Bare };

qint64 NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::unique_ptr<QMainWindow> MakeWindow(Kind kind, QApplication& application,
                                        const QString& folder) {
    if (kind == Kind::Bare) {
        return MakeBareWindow();
    }
    SetUpApplication(application);
    return std::make_unique<MainWindow>(folder);
}

// Calls back once the window has had its first paint and every widget of it
// has been painted and flushed: one turn of the event loop after the paint.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* window, std::function<void()> done) : done_(std::move(done)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && done_) {
            QTimer::singleShot(0, this, std::exchange(done_, nullptr));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> done_;
};

// Counts paint events of every widget.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

int StartChild(Kind kind, qint64 since, const QString& folder, int argc, char** argv) {
    QApplication application(argc, argv);
    const auto window = MakeWindow(kind, application, folder);
    FirstPaint painted(window.get(), [since] {
        std::printf("%lld %ld\n", (NowNs() - since) / 1000, PeakKilobytes());
        QCoreApplication::exit(0);
    });
    window->show();
    return QApplication::exec();
}

void ShowAndWait(QWidget* window) {
    bool painted = false;
    FirstPaint first(window, [&painted] { painted = true; });
    window->show();
    while (!painted) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// One key's work in a window; the parameter alternates between two keys.
using KeyStep = std::function<void(bool digit)>;

// The release goes to the cell, as X would send it, through the window's
// event filter to the core and back into the fields.
KeyStep ZelvanKeys(QWidget* window) {
    auto* cell = window->findChild<QLineEdit*>(u"ue2"_s);
    if (!cell) {
        std::fprintf(stderr, "no price cell ue2\n");
        std::exit(1);
    }
    const auto release = [cell](Qt::Key key, const QString& text) {
        QKeyEvent event(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(cell, &event);
    };
    release(Qt::Key_1, u"1"_s);
    release(Qt::Key_2, u"2"_s);
    // "12" and "125" in turn: the cell, its partner and the eight totals change.
    return [release](bool digit) {
        digit ? release(Qt::Key_5, u"5"_s) : release(Qt::Key_Backspace, {});
    };
}

// The floor: the fields a key changes in the main window, set directly.
KeyStep BareKeys(QWidget* window) {
    const QList<QLineEdit*> all = window->findChildren<QLineEdit*>();
    const QList<QLineEdit*> fields = all.mid(0, 14);
    return [fields](bool digit) {
        for (int i = 0; i < fields.size(); ++i) {
            fields[i]->setText(QString::number(digit ? 125 + i : 12 + i));
        }
    };
}

int KeysChild(Kind kind, int count, const QString& folder, int argc, char** argv) {
    QApplication application(argc, argv);
    const auto window = MakeWindow(kind, application, folder);
    ShowAndWait(window.get());
    const KeyStep step = kind == Kind::Zelvan ? ZelvanKeys(window.get()) : BareKeys(window.get());
    QCoreApplication::processEvents();

    PaintCounter counter;
    application.installEventFilter(&counter);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const qint64 start = NowNs();
        step(i % 2 == 0);
        // The changed fields posted one update request: painted and flushed here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
        micros.push_back(static_cast<double>(NowNs() - start) / 1000.0);
    }
    if (counter.paints < count) {
        std::fprintf(stderr, "only %d paints for %d keys: nothing measured\n", counter.paints,
                     count);
        return 1;
    }
    std::ranges::sort(micros);
    std::printf("%.1f %.1f %.1f\n", micros[micros.size() / 2], micros.front(),
                static_cast<double>(counter.paints) / count);
    return 0;
}

// The parent: runs the children and prints the figures.
struct Platform {
    QString name;
    QProcessEnvironment environment;
};

// Runs "self MODE VALUE FOLDER" and returns its figures; VALUE empty stands
// for the time now, the start of the start-up.
QStringList Run(const QString& self, const QString& mode, QString value, const QString& folder,
                const Platform& platform) {
    QProcess child;
    child.setProcessEnvironment(platform.environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (value.isEmpty()) {
        value = QString::number(NowNs());
    }
    child.start(self, {mode, value, folder});
    if (!child.waitForFinished(30000) || child.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed\n", qPrintable(mode), qPrintable(platform.name));
        std::exit(1);
    }
    return QString::fromLatin1(child.readAllStandardOutput()).trimmed().split(u' ');
}

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

double Min(const std::vector<double>& values) {
    return std::ranges::min(values);
}

const char* KindName(Kind kind) {
    return kind == Kind::Zelvan ? "zelvan" : "bare";
}

void StartUp(const QString& self, const Platform& platform, const QString& folder, int runs) {
    std::array<std::vector<double>, 2> millis;
    std::array<std::vector<double>, 2> megabytes;
    for (int run = -1; run < runs; ++run) { // run -1 warms the file cache
        for (const Kind kind : {Kind::Bare, Kind::Zelvan}) {
            const QString mode = u"--start="_s + QLatin1StringView(KindName(kind));
            const QStringList out = Run(self, mode, {}, folder, platform);
            if (run >= 0) {
                millis[static_cast<int>(kind)].push_back(out.value(0).toDouble() / 1000.0);
                megabytes[static_cast<int>(kind)].push_back(out.value(1).toDouble() / 1024.0);
            }
        }
    }
    const auto& zelvan = millis[static_cast<int>(Kind::Zelvan)];
    const auto& bare = millis[static_cast<int>(Kind::Bare)];
    for (const Kind kind : {Kind::Bare, Kind::Zelvan}) {
        const auto& m = millis[static_cast<int>(kind)];
        std::printf("  start-up %-8s %-6s median %6.1f ms  min %6.1f ms  peak %5.1f MB\n",
                    qPrintable(platform.name), KindName(kind), Median(m), Min(m),
                    Median(megabytes[static_cast<int>(kind)]));
    }
    std::printf("  start-up %-8s ratio  median %.2f  min %.2f (aim: at most 1.3)\n",
                qPrintable(platform.name), Median(zelvan) / Median(bare), Min(zelvan) / Min(bare));
}

void Keys(const QString& self, const Platform& platform, const QString& folder, int count) {
    for (const Kind kind : {Kind::Bare, Kind::Zelvan}) {
        const QString mode = u"--keys="_s + QLatin1StringView(KindName(kind));
        const QStringList out = Run(self, mode, QString::number(count), folder, platform);
        std::printf("  key      %-8s %-6s median %6.1f µs  min %6.1f µs  %4.1f widgets painted\n",
                    qPrintable(platform.name), KindName(kind), out.value(0).toDouble(),
                    out.value(1).toDouble(), out.value(2).toDouble());
    }
}

int Parent(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    const QString self = QCoreApplication::applicationFilePath();
    QTemporaryDir folder;
    const QTemporaryDir runtime; // Qt wants a private XDG_RUNTIME_DIR
    // The program folder holds the start values' zelvan.ini.
    SaveSettings(SettingsFilePath(folder.path()), StartSheet());

    std::vector<Platform> platforms;
    for (const QString& name : {u"offscreen"_s, u"xcb"_s}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (name == u"xcb" && !environment.contains(u"DISPLAY"_s)) {
            std::printf("(no DISPLAY: xcb figures left out)\n");
            continue;
        }
        environment.insert(u"QT_QPA_PLATFORM"_s, name);
        environment.insert(u"XDG_RUNTIME_DIR"_s, runtime.path());
        environment.remove(u"QT_QPA_PLATFORMTHEME"_s);
        platforms.push_back({name, environment});
    }
    std::printf("Start-up to the first painted window, whole processes, %d runs each:\n", runs);
    for (const Platform& platform : platforms) {
        StartUp(self, platform, folder.path(), runs);
    }
    constexpr int keys = 1000;
    std::printf("One key release to all fields updated and painted, %d keys:\n", keys);
    for (const Platform& platform : platforms) {
        Keys(self, platform, folder.path(), keys);
    }
    std::printf("(aim: a key within 1000 µs)\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const Kind kind = mode.endsWith(u"=zelvan"_s) ? Kind::Zelvan : Kind::Bare;
    if (mode.startsWith(u"--start="_s) && argc >= 4) {
        return StartChild(kind, std::atoll(argv[2]), QString::fromLocal8Bit(argv[3]), argc, argv);
    }
    if (mode.startsWith(u"--keys="_s) && argc >= 4) {
        return KeysChild(kind, std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]), argc, argv);
    }
    return Parent(argc, argv);
}
