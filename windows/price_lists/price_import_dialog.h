#pragma once

#include "import_session.h"

#include <QDialog>

class ImportWorker;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTableWidget;

// "Прайс-листы" → "Импорт...": a supplier's file into the store. The dialog
// shows what the import session makes of the file (its sheets, its encoding
// and separator, its first rows, the header and columns detected or
// remembered for the supplier) and lets the operator change each; the list is
// stored on a worker thread, with a progress bar that cancels it.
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
    void showTable();
    void showReading();
    void showColumnChoices();
    void showPreview();
    void showProblem(const QString& text);
    void showSupplier();
    void showCurrency();
    void supplierChosen();
    void showChosenColumns();
    void currencyChosen();
    void formatChosen();
    void sheetChosen();
    void headerChosen();
    void columnsChosen();
    void runImport();
    std::variant<ImportReport, ImportFailure> storeList(PreparedImport prepared);
    bool agreesToReplace();
    void tellImported(const ImportReport& report);
    void setImporting(ImportWorker* worker);
    void enableImport();

    PriceStore& store_;
    ImportSession session_;
    ImportWorker* worker_ = nullptr; // while a list is stored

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
