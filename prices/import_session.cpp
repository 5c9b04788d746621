#include "import_session.h"

#include "import_proposals.h"

namespace {

// No header row, the items from the first row, no columns chosen: a mapping
// that fits any file.
const ColumnMapping NoColumnsChosen{0, 1, -1, -1, -1, -1, {}};

} // namespace

ImportSession::ImportSession(PriceStore& store) : store_(store) {}

void ImportSession::openFile(const QString& path) {
    if (path == path_)
        return;
    path_ = path;
    const bool proposed = supplier_.isEmpty() || supplier_ == proposedSupplier_;
    const std::optional<SupplierProfile> profile =
        proposed ? std::nullopt : store_.profile(supplier_);
    settings_ = profile ? profileSettings(*profile) : ImportSettings{};
    read();
    if (proposed)
        proposeSupplier();
    proposeCurrency();
}

void ImportSession::nameSupplier(const QString& name) {
    supplier_ = name.trimmed();
}

void ImportSession::chooseSupplier(const QString& name) {
    nameSupplier(name);
    if (supplier_ == appliedSupplier_)
        return;
    applySupplier();
    proposeCurrency();
}

void ImportSession::chooseCurrency(Currency currency) {
    currencyNamed_ = true;
    changeCurrency(currency);
}

void ImportSession::chooseFormat(const CsvFormat& format) {
    settings_.csv = format;
    settings_.columns.reset();
    read();
    proposeCurrency();
}

void ImportSession::chooseSheet(const QString& sheet) {
    settings_.sheet = sheet;
    settings_.columns.reset();
    read();
    proposeCurrency();
}

void ImportSession::chooseHeaderLine(int line) {
    if (!table_)
        return;
    ColumnMapping columns = table_->columns;
    if (line != columns.headerLine)
        columns.firstDataLine = line + 1;
    columns.headerLine = line;
    columns.header.clear();
    table_->columns = columns;
    settings_.sheet = table_->sheet;
    settings_.columns = columns;
    reading_ = Reading::ChosenByHand;
}

// Remembered with the header texts they were made on, at the import, so that
// the next file of another layout is detected again.
void ImportSession::chooseColumns(ColumnMapping columns) {
    if (!table_)
        return;
    columns.header.clear();
    table_->columns = columns;
    // Without a sheet of their own they would be read on the book's first.
    settings_.sheet = table_->sheet;
    settings_.columns = columns;
    reading_ = Reading::ChosenByHand;
    proposeCurrency();
}

void ImportSession::readWithoutColumns() {
    settings_.columns = NoColumnsChosen;
    read();
}

bool ImportSession::hasItemColumns() const {
    return table_ && table_->columns.model >= 0 && table_->columns.price >= 0;
}

bool ImportSession::canImport() const {
    return hasItemColumns() && !supplier_.isEmpty();
}

std::optional<PriceListInfo> ImportSession::replacedList() {
    const auto lists = store_.lists();
    if (const auto* known = std::get_if<QList<PriceListInfo>>(&lists)) {
        for (const PriceListInfo& list : *known) {
            if (list.supplier == supplier_)
                return list;
        }
    }
    return std::nullopt;
}

ImportRequest ImportSession::request(const QDateTime& imported) const {
    return {path_, supplier_, currency_, settings_, imported};
}

std::variant<PreparedImport, ImportFailure>
ImportSession::prepare(const QDateTime& imported) const {
    return PrepareImport(request(imported));
}

std::variant<ImportReport, ImportFailure> ImportSession::run(const QDateTime& imported,
                                                             const SaveProgress& progress) {
    return ImportPriceList(store_, request(imported), progress);
}

// A file whose header is not found is read all the same, with no columns
// chosen, for them to be chosen; one that cannot be read is refused.
void ImportSession::read() {
    table_.reset();
    problem_.clear();
    if (path_.isEmpty()) {
        reading_ = Reading::NoFile;
        emit tableRead();
        return;
    }
    auto read = ReadPriceTable(path_, settings_, currency_);
    if (auto* table = std::get_if<PriceTable>(&read)) {
        table_ = std::move(*table);
        reading_ = table_->detected                       ? Reading::Detected
                   : settings_.columns == NoColumnsChosen ? Reading::NoColumns
                                                          : Reading::Remembered;
        emit tableRead();
        return;
    }
    problem_ = std::get<QString>(read);
    ImportSettings unmapped = settings_;
    unmapped.columns = NoColumnsChosen;
    auto rows = ReadPriceTable(path_, unmapped, currency_);
    reading_ = Reading::Unreadable;
    if (auto* table = std::get_if<PriceTable>(&rows)) {
        settings_ = unmapped;
        table_ = std::move(*table);
        reading_ = Reading::NoColumns;
    }
    emit tableRead();
}

// The remembered settings where they still apply to the file: a remembered
// sheet the book no longer has is looked for anew, with its columns.
ImportSettings ImportSession::profileSettings(const SupplierProfile& profile) const {
    ImportSettings settings = profile.settings;
    if (path_.isEmpty() || settings.sheet.isEmpty())
        return settings;
    const auto sheets = PriceFileSheets(path_);
    if (const auto* names = std::get_if<QStringList>(&sheets);
        names && !names->contains(settings.sheet)) {
        settings.sheet.clear();
        settings.columns.reset();
    }
    return settings;
}

// The supplier's remembered settings and currency, where the store has its profile.
void ImportSession::applySupplier() {
    appliedSupplier_ = supplier_;
    const std::optional<SupplierProfile> profile = store_.profile(supplier_);
    if (!profile)
        return;
    settings_ = profileSettings(*profile);
    currencyNamed_ = true;
    if (std::exchange(currency_, profile->currency) != profile->currency)
        emit currencyChanged();
    read();
}

void ImportSession::proposeSupplier() {
    if (!table_)
        return;
    proposedSupplier_ =
        ProposedSupplier(table_->rows, table_->columns, path_, KnownSuppliers(store_));
    supplier_ = proposedSupplier_;
    emit supplierProposed();
    applySupplier();
}

// What the file says of its currency wins over the supplier's last one; a
// choice after it stands until another file, sheet or column.
void ImportSession::proposeCurrency() {
    if (!table_)
        return;
    if (const std::optional<Currency> named = ProposedCurrency(table_->rows, table_->columns)) {
        currencyNamed_ = true;
        changeCurrency(*named);
    }
}

void ImportSession::changeCurrency(Currency currency) {
    if (currency == currency_)
        return;
    currency_ = currency;
    emit currencyChanged();
    if (!settings_.columns)
        read();
}
