#pragma once

#include "price_import.h"
#include "price_store.h"
#include "price_table.h"

#include <QObject>
#include <optional>

// One import of a supplier's price list, as the import dialog shows it and
// the command line runs it unattended: the file, the supplier and its profile
// (the remembered settings and the currency), the table read with the
// settings, what the file proposes (its supplier, its currency), the columns
// chosen by hand, and the import itself. Each choice reads the file again
// where it changes what is read.
class ImportSession : public QObject {
    Q_OBJECT

public:
    // What the last reading of the file came to.
    enum class Reading {
        NoFile,
        Unreadable,   // no table; problem() says why
        NoColumns,    // the rows as they stand, for the columns to be chosen (problem(): why)
        Detected,     // the header and columns found by their names
        Remembered,   // the settings' columns: the supplier's last import's
        ChosenByHand, // the header row or the columns chosen since
    };

    explicit ImportSession(PriceStore& store);

    // A new file is read as the supplier's last one was, where the store has
    // the supplier's profile; where the supplier is not named, or is the one
    // the last file proposed, the file proposes its own.
    void openFile(const QString& path);
    // The supplier as named so far; its profile is applied once chosen.
    void nameSupplier(const QString& name);
    void chooseSupplier(const QString& name);
    // A detected price column follows the currency: "Цена, у.е." or "Цена, тг".
    void chooseCurrency(Currency currency);
    void chooseFormat(const CsvFormat& format);
    void chooseSheet(const QString& sheet);
    // Another header row keeps the columns chosen; the row below it starts the items.
    void chooseHeaderLine(int line);
    // Columns for the rows read: they stay with the sheet read, and fit these
    // rows whatever their header says.
    void chooseColumns(ColumnMapping columns);
    // The rows as they stand, no header looked for and no columns chosen: on
    // the settings' sheet, else the first.
    void readWithoutColumns();

    const QString& path() const { return path_; }
    const QString& supplier() const { return supplier_; }
    Currency currency() const { return currency_; }
    // Whether a profile, the file or a choice has named the currency.
    bool currencyNamed() const { return currencyNamed_; }
    const ImportSettings& settings() const { return settings_; }
    const std::optional<PriceTable>& table() const { return table_; }
    Reading reading() const { return reading_; }
    const QString& problem() const { return problem_; }
    bool hasItemColumns() const;
    bool canImport() const;
    // The supplier's list the import would replace.
    std::optional<PriceListInfo> replacedList();

    // The import in one go, or its two halves for the storing to run apart.
    std::variant<ImportReport, ImportFailure> run(const QDateTime& imported,
                                                  const SaveProgress& progress = {});
    std::variant<PreparedImport, ImportFailure> prepare(const QDateTime& imported) const;

signals:
    void tableRead();
    void supplierProposed();
    void currencyChanged();

private:
    ImportRequest request(const QDateTime& imported) const;
    void read();
    ImportSettings profileSettings(const SupplierProfile& profile) const;
    void applySupplier();
    void proposeSupplier();
    void proposeCurrency();
    void changeCurrency(Currency currency);

    PriceStore& store_;
    QString path_;
    QString supplier_;
    QString appliedSupplier_;  // whose profile was applied
    QString proposedSupplier_; // the one the file named
    ImportSettings settings_;  // what the next reading and the import use
    Currency currency_ = Currency::Ue;
    bool currencyNamed_ = false;
    std::optional<PriceTable> table_;
    Reading reading_ = Reading::NoFile;
    QString problem_;
};
