#pragma once

#include "key_entry.h"
#include "main_layout.h"
#include "sheet_change.h"

#include <QObject>
#include <QSet>
#include <array>

class QAction;
class QCheckBox;
class QKeyEvent;
class QLineEdit;
class QScrollBar;
class SheetController;

// The fields that show the price sheet: built from the layout tables, they
// hand every edit to the controller and show what its changes name.
class SheetView : public QObject {
    Q_OBJECT

public:
    explicit SheetView(SheetController& controller, QObject* parent = nullptr);

    // In creation order, which is the keyboard order: the sheet's frame, then
    // (after the command buttons) the side frames.
    void buildSheet(QWidget* frame);
    void buildSide(QWidget* saveFrame, QWidget* computerFrame, QWidget* quantityFrame,
                   QWidget* sumFrame);
    void bindInsertDate(QAction* action);

    // Shows every field from the sheet.
    void showAll();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowFields {
        std::array<QWidget*, ColumnCount> cells{}; // by Column
    };
    struct AmountFields {
        QLineEdit* ue = nullptr;
        QLineEdit* tenge = nullptr;
    };

    QWidget* buildCell(SheetCell cell, QWidget* frame);
    void buildHeader(QWidget* frame);
    void addSummaryField(QWidget* frame, int line, MainLayout::SummaryColumn column);
    void show(const SheetChange& change);
    void showRow(int row);
    std::optional<SheetCell> cellOf(const QObject* widget) const;
    void keyReleased(SheetCell cell, const QKeyEvent& key);

    SheetController& controller_;
    std::array<RowFields, RowCount> rows_;
    std::array<QLineEdit*, MainLayout::HeaderFieldCount> header_{};
    std::array<AmountFields, MainLayout::SummaryLineCount> summary_;
    QLineEdit* quantity_ = nullptr;
    QScrollBar* quantityScroll_ = nullptr;
    AmountFields quantityTotal_;
    std::array<QCheckBox*, 3> options_{}; // configuration, assembled, quantity
    QAction* insertDate_ = nullptr;
    // Keys whose press a shortcut may have taken: their release edits nothing.
    QSet<quint32> takenKeys_;
};
