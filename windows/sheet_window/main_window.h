#pragma once

#include "main_layout.h"
#include "preferences.h"
#include "price_store.h"
#include "sheet_controller.h"
#include "zoomed_layout.h"

#include <QMainWindow>
#include <array>

class ConfigurationCommands;
class QActionGroup;
class QMenu;
class QScreen;
class QSessionManager;
class QToolButton;
class SheetView;
class StatusHints;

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
    // The start once the window shows and its signals are heard: the offer of
    // the changes earlier instances kept, then the command line's file (none
    // when empty), over restored changes only through the save question.
    void start(const QString& configuration);

    // The zoom of the window, its fields and its secondary windows, in percent.
    int zoom() const { return layout_.zoom(); }
    // The zoom command: applied, kept on the screen and remembered.
    void zoomTo(int zoom);

    // A termination signal ends the program as a log-out that may not ask
    // does: the settings saved, unsaved changes of an open configuration kept
    // for the next start, no question, exit status 0.
    void endOnSignal();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildViewMenu(QMenu* view);
    void buildFrames();
    void buildButtons(QWidget* frame);
    void chainTabOrder();
    void showCaption();
    void applyZoom(int zoom);
    QSize outerSizeAt(int zoom, const QScreen& screen) const;
    QSize decorationSize(const QScreen& screen) const;
    void placeOnScreen(QPoint wanted);
    void loadSettings();
    void importPrices();
    void showPriceLists();
    void clearSheet();

    void printSheet();
    void startCalculator();
    void saveReport();
    void openReport();
    void showAbout();
    void commitData(QSessionManager& manager);
    bool confirmClose(bool mayAsk);
    QToolButton* button(MainLayout::Button b) const {
        return buttons_[static_cast<std::size_t>(b)];
    }

    const QString programFolder_;
    const QString settingsPath_;
    // One store of the price lists, opened at its first use: never by the start.
    const QString pricesPath_ = DefaultPriceDatabasePath();
    PriceStore prices_{pricesPath_};
    SheetController controller_;
    Preferences preferences_; // the one the commands are handed
    ZoomedLayout layout_;
    SheetView* view_ = nullptr;
    StatusHints* hints_ = nullptr;
    QWidget* background_ = nullptr;
    QActionGroup* zoomSteps_ = nullptr;
    ConfigurationCommands* configurations_ = nullptr;
    std::array<QToolButton*, MainLayout::Buttons.size()> buttons_{};
    // Armed by a save request of the session that had its answer (or could not
    // ask); it sets closeAgreed_ when the session's quit comes.
    QObject* sessionQuitWatch_ = nullptr;
    bool closeAgreed_ = false; // this very close is that quit's
};
