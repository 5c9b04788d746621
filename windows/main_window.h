#pragma once

#include "main_layout.h"
#include "sheet_controller.h"

#include <QFileDialog>
#include <QMainWindow>
#include <array>

class ConfigurationCommands;
class QSessionManager;
class QToolButton;
class SheetView;

// The main window: shows the price sheet through its view, turns commands
// into the controller's operations and owns the start-up and close sequences.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // Start-up: puts the sheet into its start state and loads the settings of
    // the program folder (with the message for a too-large file) before the
    // window is shown.
    explicit MainWindow(const QString& programFolder, QWidget* parent = nullptr);

    const PriceSheet& sheet() const { return controller_.sheet(); }
    SheetController& controller() { return controller_; }
    // Opens a configuration file (the command line's), as the menu does.
    bool openConfiguration(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildFrames();
    void buildButtons(QWidget* frame);
    void loadSettings();
    void clearSheet();

    void printSheet();
    void saveReport();
    void openReport();
    void showAbout();
    void commitData(QSessionManager& manager);
    bool confirmClose(bool mayAsk);
    QToolButton* button(MainLayout::Button b) const {
        return buttons_[static_cast<std::size_t>(b)];
    }

    // The file dialog of the save and open commands.
    QString askFileName(QFileDialog::AcceptMode mode);

    const QString programFolder_;
    const QString settingsPath_;
    SheetController controller_;
    SheetView* view_ = nullptr;
    ConfigurationCommands* configurations_ = nullptr;
    std::array<QToolButton*, MainLayout::Buttons.size()> buttons_{};
    bool closeAgreed_ = false; // the session's log-out already had its answer
};
