#pragma once

#include "dialog_watchdog.h"
#include "main_window.h"

#include <QTemporaryDir>
#include <memory>

class QAction;
class QLineEdit;

// A main window on a program folder and preferences of its own, opened and
// active, with a watchdog for its dialogs: the fixture of the window tests.
class WindowFixture {
public:
    // Once per test program: the user's configuration folder made private.
    void initTestCase();
    void init();
    // Fails the test on a dialog nobody expected, or an answer left unused.
    void cleanup();

    // The zoom the window finds remembered when it opens.
    void rememberZoom(int zoom) const;
    // Started as with the file on the command line, none when empty.
    MainWindow& open(const QString& configuration = {});
    // The window gone without a close: the program ended by the session.
    void closeWindow() { window_.reset(); }

    QWidget* widget(const QString& name) const;
    QLineEdit* field(const QString& name) const;
    // A menu item by its text without the mnemonic's "&", in any menu.
    QAction* menuItem(const QString& text) const;
    // The keys of a price typed into a price cell: digits, "." as the full stop.
    void typePrice(const QString& cell, const QString& keys) const;

    QString folder() const { return folder_->path(); }
    DialogWatchdog& watchdog() { return *watchdog_; }
    MainWindow* window() const { return window_.get(); }

private:
    QTemporaryDir configHome_;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<DialogWatchdog> watchdog_;
    std::unique_ptr<MainWindow> window_;
};
