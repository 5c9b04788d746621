/*
 * Takes a supplier's price list from a file into the store, showing first how the file will be
 * read. Choosing a file, supplier, format or sheet updates settings_ and reads the file into
 * table_, from which the lists, the preview and the import button are refreshed. Columns left
 * unset in settings_ are detected by the reader; columns set there stay as they are. Supplier and
 * currency are proposed from the file once it is read, so the order of reading, supplier, currency
 * matters. The import runs on the window's own thread and lets events through between batches,
 * with importing_ holding off changes meanwhile.
 */
#include "price_import_dialog.h"

#include "centring.h"
#include "import_proposals.h"
#include "item_count.h"
#include "price_import.h"
#include "price_store.h"
#include "skipped_rows_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

const QString Title = u"Импорт прайс-листа"_s;
// Bounds the preview, the choice of header rows and the rows measured for the number of columns.
constexpr int PreviewRows = 20;
// Stands both in a mapping and as the data of the lists' "нет" entry; a negative column is read as
// not chosen.
constexpr int NoColumn = -1;
// A column's name in its list is cut, marked, past this many characters, so
// that the four lists fit a dialog of 1280 pixels.
constexpr qsizetype ColumnNameLength = 30;

// The operator's mapping while no header was found: no column chosen yet.
const ColumnMapping NothingChosen{0, 1, NoColumn, NoColumn, NoColumn, NoColumn, {}};

// Tab goes through the controls in this order.
void ChainTabOrder(std::initializer_list<QWidget*> order) {
    // Links each control to the one before it, so the list must hold at least one.
    for (auto next = order.begin() + 1; next < order.end(); ++next)
        QWidget::setTabOrder(*(next - 1), *next);
}

// The letter after "&" in the text becomes an Alt key that moves the focus to the buddy.
QLabel* BuddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

QComboBox* ChoiceList(const QString& name) {
    auto* list = new QComboBox;
    list->setAccessibleName(name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

// A list of columns is never narrower than its longest name: the dialog
// widens instead.
QComboBox* ColumnList(const QString& name) {
    QComboBox* list = ChoiceList(name);
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return list;
}

void Choose(QComboBox* list, const QVariant& value) {
    // findData returns -1 for a value that is not in the list; the first entry is taken then,
    // which is "нет" in the header and column lists.
    list->setCurrentIndex(std::max(0, list->findData(value)));
}

// The header row's texts by column, none where the file has no header row.
QStringList HeaderCells(const SourceRows& rows, int line) {
    // Rows are found by the line number they carry, not by their position in the list.
    for (const SourceRow& row : rows) {
        if (row.line == line)
            return row.cells;
    }
    return {};
}

// The widest of the first rows decides: rows of 3, 5 and 4 cells give 5. Rows past the preview's
// limit do not count.
int ColumnCountOf(const SourceRows& rows) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(rows.size(), PreviewRows); ++i)
        count = std::max(count, rows[i].cells.size());
    return static_cast<int>(count);
}

// The store's list of the supplier, if it has one.
std::optional<PriceListInfo> ListOf(PriceStore& store, const QString& supplier) {
    // The store answers with its lists or with an error text; the text gives no list here, the
    // same as an unknown supplier.
    const auto lists = store.lists();
    if (const auto* known = std::get_if<QList<PriceListInfo>>(&lists)) {
        for (const PriceListInfo& list : *known) {
            if (list.supplier == supplier)
                return list;
        }
    }
    return std::nullopt;
}

// The report counts the skipped rows but may describe fewer of them: with 25 skipped and 10
// described, the text ends with "… и ещё 15."
QString Summary(const QString& supplier, const ImportReport& report) {
    QString text = u"Прайс-лист «%1» импортирован.\n\nПозиций: %2.\nПропущено строк: %3."_s.arg(
        supplier, QString::number(report.imported), QString::number(report.skipped));
    if (!report.problems.isEmpty())
        text += u"\n\n"_s + report.problems.join(u'\n');
    if (report.skipped > report.problems.size())
        text += u"\n… и ещё %1."_s.arg(report.skipped - report.problems.size());
    return text;
}

} // namespace

// The widgets are made without parents in the initialiser list, and the layouts built in the body
// take them over. They must all exist before buildControls runs, since it may already write a
// store error into status_.
PriceImportDialog::PriceImportDialog(PriceStore& store, QWidget* parent)
    : QDialog(parent), store_(store), file_(new QLineEdit),
      browse_(new QPushButton(u"О&бзор..."_s)), sheet_(ChoiceList(u"Лист книги"_s)),
      encoding_(ChoiceList(u"Кодировка файла"_s)), separator_(ChoiceList(u"Разделитель колонок"_s)),
      supplier_(ChoiceList(u"Поставщик"_s)), ue_(new QRadioButton(u"&у.е."_s)),
      tenge_(new QRadioButton(u"&тенге"_s)), headerLine_(ChoiceList(u"Строка заголовка"_s)),
      model_(ColumnList(u"Колонка модели"_s)), price_(ColumnList(u"Колонка цены"_s)),
      category_(ColumnList(u"Колонка категории"_s)), article_(ColumnList(u"Колонка артикула"_s)),
      preview_(new QTableWidget), status_(new QLabel), progress_(new QProgressBar),
      import_(new QPushButton(u"&Импортировать"_s)), cancel_(new QPushButton(u"Отмена"_s)) {
    setWindowTitle(Title);
    // A window takes no face from its parent: the main window's is zoomed.
    if (parent)
        setFont(parent->font());
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildControls(), 1);
    // Measured after the preview has come under the dialog, so that the font set above counts: a
    // font 16 pixels high gives rows of 20.
    preview_->verticalHeader()->setDefaultSectionSize(preview_->fontMetrics().height() + 4);
    status_->setWordWrap(true);
    // Lets the operator select and copy a message.
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);
    layout->addLayout(buildButtons());
    // Made default once in the dialog: a dialog without one takes the first
    // button of its focus chain as it shows.
    import_->setDefault(true);
    ChainTabOrder({file_, browse_, sheet_, encoding_, separator_, supplier_, ue_, tenge_,
                   headerLine_, model_, price_, category_, article_, preview_, import_, cancel_});
    nameControls();
    // The larger of the two is taken in each direction: a hint of 900 by 500 gives 900 by 620.
    resize(sizeHint().expandedTo(QSize(760, 620)));
    // Comes after resize, because the position is worked out from the dialog's size.
    if (parent)
        move(CentredOver(parent->frameGeometry(), size()));
    enableImport();
    file_->setFocus();
}

// A field that has the focus loses it while the widgets are destroyed; its
// editingFinished must not reach a dialog that is half gone.
PriceImportDialog::~PriceImportDialog() {
    file_->disconnect(this);
    supplier_->lineEdit()->disconnect(this);
}

// The names tests and tools find the controls by.
void PriceImportDialog::nameControls() {
    const std::initializer_list<std::pair<QWidget*, const char*>> names{
        {file_, "file"},
        {browse_, "browse"},
        {sheet_, "sheet"},
        {encoding_, "encoding"},
        {separator_, "separator"},
        {supplier_, "supplier"},
        {ue_, "ue"},
        {tenge_, "tenge"},
        {headerLine_, "headerLine"},
        {model_, "modelColumn"},
        {price_, "priceColumn"},
        {category_, "categoryColumn"},
        {article_, "articleColumn"},
        {preview_, "preview"},
        {status_, "status"},
        {progress_, "progress"},
        {import_, "import"},
        {cancel_, "cancel"},
    };
    for (const auto& [control, name] : names)
        control->setObjectName(QLatin1StringView(name));
}

// Builds the form in a widget of its own, controls_, so that setImporting can disable it as a
// whole while the progress bar and the cancel button stay live. Initial values are put in before
// the signals are connected, so filling the form starts no reading.
QWidget* PriceImportDialog::buildControls() {
    controls_ = new QWidget;
    file_->setAccessibleName(u"Файл прайс-листа"_s);
    file_->installEventFilter(this);
    // Sent on Return and when the focus leaves the field, even with the text unchanged; loadFile
    // ignores a path it already has.
    connect(file_, &QLineEdit::editingFinished, this,
            [this] { loadFile(file_->text().trimmed()); });
    connect(browse_, &QPushButton::clicked, this, &PriceImportDialog::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse_);

    encoding_->addItem(u"UTF-8"_s, int(TextEncoding::Utf8));
    encoding_->addItem(u"Windows-1251"_s, int(TextEncoding::Windows1251));
    separator_->addItem(u"точка с запятой"_s, int(CsvSeparator::Semicolon));
    separator_->addItem(u"запятая"_s, int(CsvSeparator::Comma));
    separator_->addItem(u"табуляция"_s, int(CsvSeparator::Tab));
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(encoding_);
    formatRow->addSpacing(12);
    formatRow->addWidget(BuddyLabel(u"&Разделитель:"_s, separator_));
    formatRow->addWidget(separator_);
    formatRow->addStretch();

    supplier_->setEditable(true);
    // A name typed here is not added to the list of suppliers.
    supplier_->setInsertPolicy(QComboBox::NoInsert);
    // The width follows the 24 characters set below, not the longest supplier's name.
    supplier_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    supplier_->setMinimumContentsLength(24);
    const auto lists = store_.lists();
    if (const auto* known = std::get_if<QList<PriceListInfo>>(&lists)) {
        for (const PriceListInfo& list : *known)
            supplier_->addItem(list.supplier);
    } else {
        showProblem(std::get<QString>(lists));
    }
    // A list selects its first entry as it is filled. Clearing that leaves the supplier empty,
    // which lets the file propose one.
    supplier_->setCurrentIndex(-1);
    auto* currencies = new QButtonGroup(this);
    currencies->addButton(ue_);
    currencies->addButton(tenge_);
    ue_->setChecked(true);
    auto* currencyRow = new QHBoxLayout;
    currencyRow->addWidget(ue_);
    currencyRow->addWidget(tenge_);
    currencyRow->addStretch();

    auto* columnsRow = new QHBoxLayout;
    columnsRow->addWidget(model_);
    for (const auto& [label, list] : {std::pair{u"&Цена:"_s, price_},
                                      {u"Кат&егория:"_s, category_},
                                      {u"&Артикул:"_s, article_}}) {
        columnsRow->addSpacing(12);
        columnsRow->addWidget(BuddyLabel(label, list));
        columnsRow->addWidget(list);
    }
    columnsRow->addStretch();
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(headerLine_);
    headerRow->addStretch();

    auto* form = new QFormLayout;
    form->addRow(BuddyLabel(u"&Файл:"_s, file_), fileRow);
    form->addRow(BuddyLabel(u"&Лист:"_s, sheet_), sheet_);
    form->addRow(BuddyLabel(u"&Кодировка:"_s, encoding_), formatRow);
    form->addRow(BuddyLabel(u"&Поставщик:"_s, supplier_), supplier_);
    form->addRow(u"Валюта:"_s, currencyRow);
    form->addRow(BuddyLabel(u"Строка &заголовка:"_s, headerLine_), headerRow);
    form->addRow(BuddyLabel(u"&Модель:"_s, model_), columnsRow);

    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->setAccessibleName(u"Первые строки файла"_s);
    preview_->setWordWrap(false);

    auto* layout = new QVBoxLayout(controls_);
    layout->setContentsMargins({});
    layout->addLayout(form);
    layout->addWidget(BuddyLabel(u"Первые &строки файла:"_s, preview_));
    layout->addWidget(preview_, 1);

    // activated is sent for the operator's choice and not for an index set by code, so showTable
    // and showColumnChoices can refill the lists without setting off these slots.
    connect(sheet_, &QComboBox::activated, this, &PriceImportDialog::sheetChosen);
    connect(encoding_, &QComboBox::activated, this, &PriceImportDialog::formatChosen);
    connect(separator_, &QComboBox::activated, this, &PriceImportDialog::formatChosen);
    connect(supplier_, &QComboBox::activated, this, &PriceImportDialog::supplierChosen);
    // A name picked and a name typed both lead to supplierChosen, which ignores the second signal
    // for the same name.
    connect(supplier_->lineEdit(), &QLineEdit::editingFinished, this,
            &PriceImportDialog::supplierChosen);
    // Follows each change of the text, so the import button is greyed out as soon as the name
    // becomes blank.
    connect(supplier_, &QComboBox::editTextChanged, this, &PriceImportDialog::enableImport);
    // The two buttons exclude each other, so this one toggles at every change of currency;
    // connecting both would read the file twice.
    connect(tenge_, &QRadioButton::toggled, this, &PriceImportDialog::currencyChosen);
    connect(headerLine_, &QComboBox::activated, this, &PriceImportDialog::headerChosen);
    for (QComboBox* list : {model_, price_, category_, article_})
        connect(list, &QComboBox::activated, this, &PriceImportDialog::columnsChosen);
    return controls_;
}

QLayout* PriceImportDialog::buildButtons() {
    progress_->setTextVisible(true);
    progress_->setFixedWidth(240);
    progress_->setAccessibleName(u"Ход импорта"_s);
    progress_->hide();
    auto* buttons = new QDialogButtonBox;
    // The role serves the button's placing. Its click leads to runImport, which closes the dialog
    // itself after a success.
    buttons->addButton(import_, QDialogButtonBox::AcceptRole);
    buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
    connect(import_, &QPushButton::clicked, this, &PriceImportDialog::runImport);
    connect(cancel_, &QPushButton::clicked, this, &PriceImportDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(progress_);
    row->addStretch();
    row->addWidget(buttons);
    return row;
}

// Return in a file name just typed shows the file; the import waits for the
// operator to see what it will take.
bool PriceImportDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == file_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Swallowing the key keeps it from reaching the dialog, where Return would press the
        // default import button. loadFile has stored the path by then, so a second Return passes
        // through and may start the import.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && file_->text().trimmed() != path_) {
            loadFile(file_->text().trimmed());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PriceImportDialog::chooseFile() {
    QFileDialog dialog(this, Title);
    // Opens in the folder of the current file, or in the documents folder before a first one.
    dialog.setDirectory(path_.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                            : QFileInfo(path_).absolutePath());
    dialog.setNameFilter(u"Прайс-листы (*.xlsx *.csv)"_s);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    file_->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    loadFile(dialog.selectedFiles().constFirst());
}

// A new file is read as the supplier's last one was, where the store knows it;
// where the supplier is not the operator's, the file proposes its own.
void PriceImportDialog::loadFile(const QString& path) {
    // The file must not change under a running import, and leaving the field unchanged must not
    // discard columns already chosen.
    if (path == path_ || importing_)
        return;
    path_ = path;
    // A supplier the operator entered brings its remembered settings to the new file. An empty or
    // merely proposed one gives way to plain settings, so that nothing of the last file's layout
    // is carried over.
    const bool proposed = supplierIsProposed();
    settings_ = proposed ? ImportSettings{}
                         : store_.rememberedSettings(supplier_->currentText().trimmed())
                               .value_or(ImportSettings{});
    readTable();
    // Needs the table just read, and may read the file again with the proposed supplier's
    // settings. The currency follows last, so that what the file says overrides the supplier's
    // last one.
    if (proposed)
        proposeSupplier();
    proposeCurrency();
}

// A file whose header is not found is shown all the same, with no columns
// chosen, for the operator to choose them; one that cannot be read is refused.
void PriceImportDialog::readTable() {
    // Dropped first, so that a failed reading leaves no earlier table to be imported under the new
    // path.
    table_.reset();
    if (path_.isEmpty()) {
        showTable();
        return;
    }
    auto read = ReadPriceTable(path_, settings_, currency());
    if (auto* table = std::get_if<PriceTable>(&read)) {
        table_ = std::move(*table);
        showTable();
        return;
    }
    const QString reason = std::get<QString>(read);
    // The second attempt changes nothing but the columns; the sheet, encoding and separator stay
    // as asked.
    ImportSettings unmapped = settings_;
    unmapped.columns = NothingChosen;
    auto rows = ReadPriceTable(path_, unmapped, currency());
    if (auto* table = std::get_if<PriceTable>(&rows)) {
        // Kept with its columns set, though to none, so that a change of currency does not start
        // detection again.
        settings_ = unmapped;
        table_ = std::move(*table);
        showTable();
        // Must follow showTable, which writes a status of its own. The reason is that of the first
        // attempt, the one that looked for the columns.
        showProblem(u"Выберите строку заголовка и колонки модели и цены: %1."_s.arg(reason));
        return;
    }
    // table_ is empty here, so this clears the lists and the preview and disables the import.
    showTable();
    showProblem(u"Файл нельзя импортировать: %1."_s.arg(reason));
}

void PriceImportDialog::showTable() {
    const QSignalBlocker quiet(sheet_);
    sheet_->clear();
    // A table that names no sheets is treated as CSV, which has an encoding and a separator to
    // choose.
    const bool csv = table_ && table_->sheets.isEmpty();
    if (table_) {
        sheet_->addItems(table_->sheets);
        sheet_->setCurrentText(table_->sheet);
        // Shows the format recorded in the table, which settings_ need not name.
        Choose(encoding_, int(table_->csv.encoding));
        Choose(separator_, int(table_->csv.separator));
    }
    // A single sheet leaves nothing to choose.
    sheet_->setEnabled(sheet_->count() > 1);
    encoding_->setEnabled(csv);
    separator_->setEnabled(csv);
    showColumnChoices();
    showPreview();
    status_->setStyleSheet({});
    // Three cases: nothing read, columns detected from the header, or columns taken from the
    // settings. Callers with a problem to report overwrite this afterwards.
    status_->setText(!table_ ? QString()
                     : table_->detected
                         ? u"Строка заголовка и колонки найдены по названиям колонок."_s
                         : u"Колонки — как при прошлом импорте этого поставщика."_s);
    enableImport();
}

void PriceImportDialog::showColumnChoices() {
    const ColumnMapping columns = table_ ? table_->columns : NothingChosen;
    const SourceRows rows = table_ ? table_->rows : SourceRows();
    headerLine_->clear();
    headerLine_->addItem(u"нет"_s, 0);
    for (qsizetype i = 0; i < std::min<qsizetype>(rows.size(), PreviewRows); ++i)
        headerLine_->addItem(u"строка %1"_s.arg(rows[i].line), rows[i].line);
    Choose(headerLine_, columns.headerLine);

    const QStringList header = HeaderCells(rows, columns.headerLine);
    // The header is looked up among all the rows and may be wider than those measured: 5 cells in
    // the first rows and 7 in the header give 7 columns.
    const int count = std::max<int>(ColumnCountOf(rows), static_cast<int>(header.size()));
    for (const auto& [list, column] : {std::pair{model_, columns.model},
                                       {price_, columns.price},
                                       {category_, columns.category},
                                       {article_, columns.article}}) {
        list->clear();
        list->addItem(u"нет"_s, NoColumn);
        for (int c = 0; c < count; ++c) {
            // value gives an empty text past the header's last cell, and simplified turns line
            // breaks within a cell into spaces.
            QString name = header.value(c).simplified();
            // A name of 35 characters keeps its first 29 and gains the ellipsis, 30 in all.
            if (name.size() > ColumnNameLength)
                name = name.first(ColumnNameLength - 1) + u'…';
            // The entry's data is the column's index from 0, which columnsChosen reads back into
            // the mapping.
            list->addItem(name.isEmpty() ? ColumnLetters(c) : ColumnLetters(c) + u": "_s + name, c);
        }
        Choose(list, column);
    }
}

void PriceImportDialog::showPreview() {
    // first must not be asked for more rows than there are, hence the smaller of the two numbers.
    const SourceRows rows =
        table_ ? table_->rows.first(std::min<qsizetype>(table_->rows.size(), PreviewRows))
               : SourceRows();
    const ColumnMapping columns = table_ ? table_->columns : NothingChosen;
    const int count = ColumnCountOf(rows);
    preview_->clear();
    preview_->setRowCount(static_cast<int>(rows.size()));
    preview_->setColumnCount(count);
    const std::array<std::pair<int, QString>, 4> roles{{{columns.model, u"модель"_s},
                                                        {columns.price, u"цена"_s},
                                                        {columns.category, u"категория"_s},
                                                        {columns.article, u"артикул"_s}}};
    for (int c = 0; c < count; ++c) {
        QString title = ColumnLetters(c);
        // One column may hold several roles, and its title then names them one after another. A
        // role without a column is -1 and matches none.
        for (const auto& [column, role] : roles) {
            if (column == c)
                title += u" — "_s + role;
        }
        preview_->setHorizontalHeaderItem(c, new QTableWidgetItem(title));
    }
    QFont bold = preview_->font();
    bold.setBold(true);
    for (int r = 0; r < rows.size(); ++r) {
        const SourceRow& row = rows[r];
        preview_->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(row.line)));
        // Goes by the row's own cells, so a short row leaves the rest of its line without items.
        // The table owns the items it is given.
        for (int c = 0; c < row.cells.size(); ++c) {
            auto* item = new QTableWidgetItem(row.cells[c].simplified());
            if (row.line == columns.headerLine)
                item->setFont(bold);
            preview_->setItem(r, c, item);
        }
    }
    preview_->resizeColumnsToContents();
    // One long text must not push the other columns out of sight, so widths stop at 320 pixels.
    for (int c = 0; c < count; ++c)
        preview_->setColumnWidth(c, std::min(preview_->columnWidth(c), 320));
}

// The red stays until showTable or showChosenColumns clears the style.
void PriceImportDialog::showProblem(const QString& text) {
    status_->setStyleSheet(u"color: #b00000"_s);
    status_->setText(text);
}

void PriceImportDialog::supplierChosen() {
    const QString supplier = supplier_->currentText().trimmed();
    // Leaving the field without a change must not put remembered settings back over columns chosen
    // since.
    if (supplier == appliedSupplier_ || importing_)
        return;
    applySupplier(supplier);
    proposeCurrency();
}

// The supplier's remembered settings and last currency, where the store has its list.
void PriceImportDialog::applySupplier(const QString& supplier) {
    // Noted even where the store remembers nothing, so the same name is not looked up again.
    appliedSupplier_ = supplier;
    const std::optional<ImportSettings> remembered = store_.rememberedSettings(supplier);
    if (!remembered)
        return;
    settings_ = *remembered;
    // Set before the reading below, which passes the currency on to the reader. A change here can
    // itself cause a reading through currencyChosen, so settings_ is replaced beforehand.
    if (const std::optional<PriceListInfo> list = ListOf(store_, supplier))
        (list->currency == Currency::Ue ? ue_ : tenge_)->setChecked(true);
    readTable();
}

// A proposal left as it was may be replaced by the next file's; once the operator changes the
// name, it is kept.
bool PriceImportDialog::supplierIsProposed() const {
    const QString supplier = supplier_->currentText().trimmed();
    return supplier.isEmpty() || supplier == proposedSupplier_;
}

void PriceImportDialog::proposeSupplier() {
    if (!table_)
        return;
    proposedSupplier_ =
        ProposedSupplier(table_->rows, table_->columns, path_, KnownSuppliers(store_));
    // Setting the text does not lead to supplierChosen, so the supplier is applied by hand in the
    // next step.
    supplier_->setEditText(proposedSupplier_);
    applySupplier(proposedSupplier_);
}

// What the file says of its currency wins over the supplier's last choice;
// the operator's click after it stands until another file, sheet or column.
void PriceImportDialog::proposeCurrency() {
    if (!table_)
        return;
    // Where the file names no currency the buttons stay as they are. A change of button may read
    // the table again through currencyChosen.
    if (const std::optional<Currency> named = ProposedCurrency(table_->rows, table_->columns))
        (*named == Currency::Ue ? ue_ : tenge_)->setChecked(true);
}

// Columns the operator chose replace the message that asked for them.
void PriceImportDialog::showChosenColumns() {
    // Needs a table; both callers return early without one.
    if (table_->columns.model < 0 || table_->columns.price < 0) {
        showProblem(u"Выберите колонки модели и цены."_s);
        return;
    }
    status_->setStyleSheet({});
    status_->setText(u"Колонки выбраны вручную."_s);
}

// A detected price column follows the currency: "Цена, у.е." or "Цена, тг".
void PriceImportDialog::currencyChosen() {
    // Columns that are set, whether remembered or chosen by hand, do not depend on the currency,
    // so the table stands.
    if (!settings_.columns)
        readTable();
}

void PriceImportDialog::formatChosen() {
    settings_.csv = {static_cast<TextEncoding>(encoding_->currentData().toInt()),
                     static_cast<CsvSeparator>(separator_->currentData().toInt())};
    // Another encoding or separator changes the cells themselves, so the former columns are
    // dropped and detected anew.
    settings_.columns.reset();
    readTable();
    proposeCurrency();
}

void PriceImportDialog::sheetChosen() {
    settings_.sheet = sheet_->currentText();
    // Columns belong to the sheet they were found on; another sheet starts from detection.
    settings_.columns.reset();
    readTable();
    proposeCurrency();
}

// Another header row keeps the columns chosen; its row below starts the items.
void PriceImportDialog::headerChosen() {
    if (!table_)
        return;
    ColumnMapping& columns = table_->columns;
    const int line = headerLine_->currentData().toInt();
    if (line != columns.headerLine)
        columns.firstDataLine = line + 1;
    columns.headerLine = line;
    // These texts belonged to the earlier choice of header row.
    columns.header.clear();
    // The rows are unchanged, so the table is edited in place and not read again. The copy in
    // settings_ keeps the choice for later readings and for the import.
    settings_.columns = columns;
    showColumnChoices();
    showPreview();
    showChosenColumns();
    enableImport();
}

// The operator's columns, for these rows: remembered with the header texts
// they were made on, so the next file of another layout is detected again.
void PriceImportDialog::columnsChosen() {
    if (!table_)
        return;
    ColumnMapping& columns = table_->columns;
    columns.model = model_->currentData().toInt();
    columns.price = price_->currentData().toInt();
    columns.category = category_->currentData().toInt();
    columns.article = article_->currentData().toInt();
    columns.header.clear();
    settings_.columns = columns;
    // The column lists already show what was picked, so only the preview has to follow.
    showPreview();
    showChosenColumns();
    // Another price column may name another currency.
    proposeCurrency();
    enableImport();
}

Currency PriceImportDialog::currency() const {
    return tenge_->isChecked() ? Currency::Tenge : Currency::Ue;
}

void PriceImportDialog::enableImport() {
    // Has to be called after a change to any of these conditions; importing_ also keeps a second
    // import from starting while events are let through.
    import_->setEnabled(!importing_ && table_ && table_->columns.model >= 0 &&
                        table_->columns.price >= 0 &&
                        !supplier_->currentText().trimmed().isEmpty());
}

void PriceImportDialog::runImport() {
    if (!import_->isEnabled())
        return;
    const QString supplier = supplier_->currentText().trimmed();
    if (!agreesToReplace(supplier))
        return;
    const ImportRequest request{path_, supplier, currency(), settings_,
                                QDateTime::currentDateTime()};
    // Set before the import starts, because the events processed during it could otherwise reach
    // the form.
    setImporting(true);
    // The store reports every thousand items; the events between let the
    // operator cancel.
    const auto imported =
        ImportPriceList(store_, request, [this](qsizetype saved, qsizetype total) {
            // Returning false asks the import to stop. A click on the cancel button runs reject
            // inside processEvents, so this same call already sees the request.
            progress_->setMaximum(static_cast<int>(total));
            progress_->setValue(static_cast<int>(saved));
            QApplication::processEvents();
            return !cancelRequested_;
        });
    // Comes before the messages, so that the form is usable again and reject closes the dialog
    // once more.
    setImporting(false);
    if (const auto* failure = std::get_if<ImportFailure>(&imported)) {
        // A cancelled import is told in the status line, without a box. After a cancel or a
        // failure the dialog stays open, with the file and columns as they were.
        if (failure->cancelled) {
            showProblem(u"Импорт отменён: прайс-листы остались прежними."_s);
            return;
        }
        QMessageBox::warning(
            this, Title,
            u"Прайс-лист не импортирован: %1.\n\nПрайс-листы остались прежними."_s.arg(
                failure->reason));
        return;
    }
    tellImported(supplier, std::get<ImportReport>(imported));
    accept();
}

// A supplier's list is replaced only when the operator says so.
bool PriceImportDialog::agreesToReplace(const QString& supplier) {
    const std::optional<PriceListInfo> list = ListOf(store_, supplier);
    if (!list)
        return true;
    QMessageBox question(QMessageBox::Question, Title,
                         u"Заменить прайс-лист «%1» (%2 от %3)?"_s.arg(
                             supplier, ItemCountText(list->itemCount),
                             list->imported.date().toString(u"dd.MM.yyyy"_s)),
                         QMessageBox::Yes | QMessageBox::No, this);
    // Return pressed without reading keeps the old list.
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

// The summary names the first skipped rows; a button in it lists them all,
// and the summary comes back when the list is closed.
void PriceImportDialog::tellImported(const QString& supplier, const ImportReport& report) {
    QMessageBox summary(QMessageBox::Information, Title, Summary(supplier, report), QMessageBox::Ok,
                        this);
    // Null when the summary already describes all the skipped rows, by the same comparison that
    // adds the "… и ещё" line.
    QPushButton* allSkipped =
        report.skipped > report.problems.size()
            ? summary.addButton(u"&Все пропущенные строки..."_s, QMessageBox::ActionRole)
            : nullptr;
    summary.setDefaultButton(QMessageBox::Ok);
    summary.exec();
    // A click on the added button closes the box as well, so it is run again after the list. The
    // check for null keeps a summary without that button from matching when no button was clicked.
    while (allSkipped && summary.clickedButton() == allSkipped) {
        ShowSkippedRows(this, report);
        summary.exec();
    }
}

void PriceImportDialog::setImporting(bool importing) {
    importing_ = importing;
    // Cleared at the start and at the end, so that an earlier cancel cannot stop the next import.
    cancelRequested_ = false;
    controls_->setEnabled(!importing);
    progress_->setVisible(importing);
    progress_->setValue(0);
    enableImport();
    // The form is disabled and can no longer hold the focus; here the keyboard can still cancel.
    if (importing)
        cancel_->setFocus();
}

// Escape and closing the window come here too. During an import this merely leaves a request,
// because runImport is still on the stack and needs the dialog; the import's next report picks it
// up.
void PriceImportDialog::reject() {
    if (importing_) {
        cancelRequested_ = true;
        return;
    }
    QDialog::reject();
}
