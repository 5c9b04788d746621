#pragma once

#include "import_settings.h"
#include "price_table.h"

#include <QDialog>
#include <optional>

class PriceStore;
struct ImportReport;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Прайс-листы" → "Импорт...": a supplier's file into the store. The dialog
// shows what the readers make of the file (its sheets, its encoding and
// separator, its first rows, the header and columns detected or remembered
// for the supplier) and lets the operator change each; the import itself is
// ImportPriceList's, with a progress bar that cancels it.
class PriceImportDialog : public QDialog {
    Q_OBJECT

public:
    PriceImportDialog(PriceStore& store, QWidget* parent = nullptr);
    ~PriceImportDialog() override;

public slots:
    // During the import: cancels it, and the dialog stays.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameControls();
    QWidget* buildControls();
    QLayout* buildButtons();
    void chooseFile();
    void loadFile(const QString& path);
    void readTable();
    void showTable();
    void showColumnChoices();
    void showPreview();
    void showProblem(const QString& text);
    void supplierChosen();
    void applySupplier(const QString& supplier);
    bool supplierIsProposed() const;
    void proposeSupplier();
    void proposeCurrency();
    void showChosenColumns();
    void currencyChosen();
    void formatChosen();
    void sheetChosen();
    void headerChosen();
    void columnsChosen();
    void runImport();
    bool agreesToReplace(const QString& supplier);
    void tellImported(const QString& supplier, const ImportReport& report);
    void setImporting(bool importing);
    Currency currency() const;
    void enableImport();

    PriceStore& store_;
    QString path_;            // the file shown
    QString appliedSupplier_; // whose remembered settings were proposed
    ImportSettings settings_; // what the next reading and the import use
    // The supplier the file named, in the field until the operator types another.
    QString proposedSupplier_;
    std::optional<PriceTable> table_;
    bool importing_ = false;
    bool cancelRequested_ = false;

    QWidget* controls_ = nullptr; // all but the buttons, the status and the progress
    QLineEdit* file_;
    QPushButton* browse_;
    QComboBox* sheet_;
    QComboBox* encoding_;
    QComboBox* separator_;
    QComboBox* supplier_;
    QRadioButton* ue_;
    QRadioButton* tenge_;
    QComboBox* headerLine_;
    QComboBox* model_;
    QComboBox* price_;
    QComboBox* category_;
    QComboBox* article_;
    QTableWidget* preview_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* import_;
    QPushButton* cancel_;
};
