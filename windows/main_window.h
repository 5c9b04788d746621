#pragma once

#include "main_layout.h"
#include "price_sheet.h"

#include <QFileDialog>
#include <QMainWindow>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QScrollBar;
class QSessionManager;
class QToolButton;

// The main window: shows the price sheet, hands every user action to the core
// and owns the start-up and close sequences.
class Zelvan200 : public QMainWindow {
    Q_OBJECT

public:
    // Start-up: notes the program folder, puts the sheet into its start state
    // and loads the settings (with the message for a too-large file) before
    // the window is shown.
    explicit Zelvan200(const QString& programFolder, QWidget* parent = nullptr);

    const PriceSheet& sheet() const { return sheet_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildFrames();
    void buildSheet(QWidget* frame);
    QWidget* buildCell(int cell, QWidget* frame);
    void buildButtons(QWidget* frame);
    void buildQuantity(QWidget* frame);
    void loadSettings();

    // Shows the sheet's texts; a field is set only where its text differs,
    // since every setText repaints.
    void showSheet();

    void cellKeyReleased(int cell, int keyCode);
    void printSheet();
    void saveReport();
    void openReport();
    void showAbout();
    void commitData(QSessionManager& manager);
    bool confirmClose(bool mayAsk);
    QToolButton* button(MainLayout::Button b) const {
        return buttons_[static_cast<std::size_t>(b)];
    }

    // The file dialog ComDlg of the save and open commands.
    QString askFileName(QFileDialog::AcceptMode mode);

    PriceSheet sheet_;
    std::array<QWidget*, CellCount> combo2_{};
    std::array<QLineEdit*, 9> text1_{};
    std::array<QLineEdit*, 19> text2_{}; // [0] unused
    QLineEdit* text3_ = nullptr;
    std::array<QLineEdit*, 2> text4_{};
    QScrollBar* vscroll1_ = nullptr;
    std::array<QCheckBox*, 3> checks_{}; // ChkComp, ChkSbor, ChkKol
    QAction* cmdDate_ = nullptr;
    std::array<QToolButton*, std::tuple_size_v<decltype(MainLayout::Buttons)>> buttons_{};
    bool closeAgreed_ = false; // the session's log-out already had its answer
};
