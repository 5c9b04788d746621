#pragma once

#include "key_entry.h"
#include "main_layout.h"
#include "sheet_change.h"
#include "text_fit.h"

#include <QObject>
#include <QSet>
#include <array>

class NumberField;
class QAction;
class QKeyEvent;
class QLineEdit;
class QScrollBar;
class RateField;
class ReportOption;
class PriceStore;
class SheetController;
class ZoomedLayout;

// The fields that show the price sheet: built from the layout tables, they
// hand every edit to the controller and show what its changes name.
class SheetView : public QObject {
    Q_OBJECT

public:
    SheetView(SheetController& controller, ZoomedLayout& layout, QObject* parent = nullptr);

    void buildSheet(QWidget* frame);
    void buildSide(QWidget* saveFrame, QWidget* computerFrame, QWidget* quantityFrame,
                   QWidget* sumFrame);
    void bindInsertDate(QAction* action);

    // The keyboard order, row by row: the sheet's frame, then the side frames
    // top to bottom.
    QList<QWidget*> sheetOrder() const;
    QList<QWidget*> sideOrder() const;

    // The number fields' faces at the window's zoom.
    void setZoom(int zoom);

    // The completion from the price lists under the model cells.
    void completeModels(PriceStore& store, const QString& databasePath);

    // Shows every field from the sheet.
    void showAll();

    // The keyboard goes to the customer's name, where a new quote starts.
    void focusCustomer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowFields {
        std::array<QWidget*, ColumnCount> cells{}; // by Column
        QString name; // the model cell's, which changes with the row's name
    };
    struct AmountFields {
        NumberField* ue = nullptr;
        NumberField* tenge = nullptr;
    };

    QWidget* buildCell(SheetCell cell, QWidget* frame);
    void buildHeader(QWidget* frame);
    NumberField* addNumberField(QWidget* frame, TwipsRect rect, const QString& objectName,
                                const QString& name, Qt::Alignment alignment);
    void addSummaryField(QWidget* frame, int line, MainLayout::SummaryColumn column);
    void nameRow(int row);
    void show(const SheetChange& change);
    void showRow(int row);
    std::optional<SheetCell> cellOf(const QObject* widget) const;
    void keyReleased(SheetCell cell, const QKeyEvent& key);
    void showTypedCellAtOnce(SheetCell cell);

    SheetController& controller_;
    ZoomedLayout& layout_;
    int zoom_;
    TextFit textFit_;
    std::array<RowFields, RowCount> rows_;
    std::array<QLineEdit*, HeaderKindCount> header_{}; // by FieldKind
    RateField* rate_ = nullptr;
    std::array<AmountFields, MainLayout::SummaryLineCount> summary_;
    std::array<QLineEdit*, MainLayout::SummaryLineCount> summaryCaptions_{};
    QLineEdit* quantity_ = nullptr;
    QScrollBar* quantityScroll_ = nullptr;
    AmountFields quantityTotal_;
    std::vector<NumberField*> numberFields_;
    std::array<ReportOption*, 3> options_{}; // configuration, assembled, quantity
    QAction* insertDate_ = nullptr;
    // Keys whose press a shortcut may have taken: their release edits nothing.
    QSet<quint32> takenKeys_;
    // The price cell a key is being typed into: shown first, before the totals.
    std::optional<SheetCell> typing_;
};
