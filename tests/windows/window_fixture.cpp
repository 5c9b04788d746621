/*
 * Gives each test a new folder, a new watchdog and no stored preferences, then opens the main
 * window on them and finds its widgets by name. The lookups use the window without checking for
 * one, so open() must come first. A name not found ends the program through qFatal(), so callers
 * get no null.
 */
#include "window_fixture.h"

#include "application_setup.h"
#include "preferences.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace Qt::StringLiterals;

void WindowFixture::initTestCase() {
    // The file dialog and the preferences live in the user's configuration;
    // a test must neither read nor change the operator's.
    QVERIFY(configHome_.isValid());
    // Set before anything below can look up the configuration folder.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome_.path()));
    SetUpApplication(*qApp);
    QApplication::setQuitOnLastWindowClosed(false);
}

void WindowFixture::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
    watchdog_ = std::make_unique<DialogWatchdog>();
    // A zoom stored by an earlier test would otherwise carry over; rememberZoom() therefore
    // belongs between init() and open().
    QFile::remove(Preferences::DefaultPath());
}

void WindowFixture::cleanup() {
    // Destroyed while the watchdog still exists, so that its counts below are taken after the
    // window is gone.
    window_.reset();
    QVERIFY2(watchdog_->unexpected().isEmpty(), qPrintable(watchdog_->unexpected().join(u"; ")));
    QCOMPARE(watchdog_->pending(), 0);
}

void WindowFixture::rememberZoom(int zoom) const {
    Preferences().setZoom(zoom);
}

MainWindow& WindowFixture::open(const QString& configuration) {
    window_ = std::make_unique<MainWindow>(folder_->path());
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get()))
        qWarning("the main window did not become active");
    window_->start(configuration);
    return *window_;
}

QWidget* WindowFixture::widget(const QString& name) const {
    auto* found = window_->findChild<QWidget*>(name);
    if (!found)
        qFatal("no widget %s", qPrintable(name));
    return found;
}

QLineEdit* WindowFixture::field(const QString& name) const {
    auto* found = qobject_cast<QLineEdit*>(widget(name));
    if (!found)
        qFatal("%s is no field", qPrintable(name));
    return found;
}

QAction* WindowFixture::menuItem(const QString& text) const {
    for (QMenu* menu : window_->menuBar()->findChildren<QMenu*>()) {
        for (QAction* item : menu->actions()) {
            if (QString(item->text()).remove(u'&') == text)
                return item;
        }
    }
    qFatal("no menu item %s", qPrintable(text));
}

void WindowFixture::typePrice(const QString& cell, const QString& keys) const {
    // A digit's key code equals its character code: "7" is 0x37, which is Qt::Key_7.
    for (const QChar key : keys)
        QTest::keyClick(field(cell), key == u'.' ? Qt::Key_Period : Qt::Key(key.unicode()));
}
