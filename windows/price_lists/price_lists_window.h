#pragma once

#include <QDialog>

class PriceStore;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Прайс-листы" → "Прайс-листы...": the suppliers' lists in the store (date,
// items, currency), a search over their items as the sheet's completion
// finds them, and the removal of a list after a question.
class PriceListsWindow : public QDialog {
    Q_OBJECT

public:
    PriceListsWindow(PriceStore& store, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLists();
    void search(const QString& text);
    void removeChosen();

    PriceStore& store_;
    QTreeWidget* lists_;
    QPushButton* remove_;
    QLineEdit* search_;
    QTreeWidget* found_;
    QLabel* status_;
};
