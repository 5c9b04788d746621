/*
 * Turns a supplier's price file into a stored list through one modal dialog. What the operator
 * enters goes to session_, which owns the table that was read and the choices made on it; its
 * signals, or the slots themselves, then call the show functions, which redraw the widgets from
 * the session. Pressing import asks for consent where a list would be replaced, has the session
 * prepare the data, and hands that to an ImportWorker thread while a local event loop keeps the
 * dialog alive. worker_ is set just for that time, and the slots that could change the session or
 * close the dialog test it first.
 */
#include "price_import_dialog.h"

#include "centring.h"
#include "import_worker.h"
#include "item_count.h"
#include "skipped_rows_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEventLoop>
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
constexpr int PreviewRows = 20;
constexpr int NoColumn = -1;
// A column's name in its list is cut, marked, past this many characters, so
// that the four lists fit a dialog of 1280 pixels.
constexpr qsizetype ColumnNameLength = 30;

// What the lists show while no file is read: no column chosen.
const ColumnMapping NothingChosen{0, 1, NoColumn, NoColumn, NoColumn, NoColumn, {}};

// Tab goes through the controls in this order.
void ChainTabOrder(std::initializer_list<QWidget*> order) {
    // Links each widget to the one before it, so four widgets make three calls. The list must hold
    // at least one widget, because begin() + 1 is formed before the test.
    for (auto next = order.begin() + 1; next < order.end(); ++next)
        QWidget::setTabOrder(*(next - 1), *next);
}

// The ampersand in the text becomes a shortcut that moves the focus to the buddy. The label has no
// parent until a layout takes it.
QLabel* BuddyLabel(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// AdjustToContents makes the size hint follow the entries as the lists are refilled for another
// file.
QComboBox* ChoiceList(const QString& name) {
    auto* list = new QComboBox;
    list->setAccessibleName(name);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

// A list of columns is never narrower than its longest name: the dialog
// widens instead.
QComboBox* ColumnList(const QString& name) {
    // The fixed policy holds the list at its size hint, so a crowded row cannot squeeze it.
    QComboBox* list = ChoiceList(name);
    list->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return list;
}

// findData gives -1 for a value the list does not hold; the maximum turns that into 0, the first
// entry. In the header and column lists that entry is "нет".
void Choose(QComboBox* list, const QVariant& value) {
    list->setCurrentIndex(std::max(0, list->findData(value)));
}

// The header row's texts by column, none where the file has no header row.
QStringList HeaderCells(const SourceRows& rows, int line) {
    for (const SourceRow& row : rows) {
        if (row.line == line)
            return row.cells;
    }
    return {};
}

// The widest of the first PreviewRows rows counts: rows of 3, 5 and 4 cells give 5, no rows give
// 0.
int ColumnCountOf(const SourceRows& rows) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < std::min<qsizetype>(rows.size(), PreviewRows); ++i)
        count = std::max(count, rows[i].cells.size());
    return static_cast<int>(count);
}

// The three values go into one arg call, so a supplier's name that contains "%2" is not taken for
// a placeholder. The problems may be fewer than the skipped rows: with 12 skipped and 10
// described, the last line says 2 more.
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

// The store is kept by reference and must outlive the dialog. The widgets are created here without
// a parent and get one as buildControls and buildButtons put them into layouts, so both must run
// before anything that needs the finished window.
PriceImportDialog::PriceImportDialog(PriceStore& store, QWidget* parent)
    : QDialog(parent), store_(store), session_(store), file_(new QLineEdit),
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
    // Measured once the table is inside the dialog, so that the font set above can reach it first.
    preview_->verticalHeader()->setDefaultSectionSize(preview_->fontMetrics().height() + 4);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);
    layout->addLayout(buildButtons());
    // Made default once in the dialog: a dialog without one takes the first
    // button of its focus chain as it shows.
    import_->setDefault(true);
    // Qt chains only widgets of the same window, which these are once both layouts are in place.
    ChainTabOrder({file_, browse_, sheet_, encoding_, separator_, supplier_, ue_, tenge_,
                   headerLine_, model_, price_, category_, article_, preview_, import_, cancel_});
    nameControls();
    // The hint may widen the dialog but not shrink it below the minimum: a hint of 900 by 500
    // gives 900 by 620. The size has to be settled before the centring below, which uses it.
    resize(sizeHint().expandedTo(QSize(760, 620)));
    if (parent)
        move(CentredOver(parent->frameGeometry(), size()));
    enableImport();
    file_->setFocus();
}

// A field that has the focus loses it while the widgets are destroyed; its
// editingFinished must not reach a dialog that is half gone.
PriceImportDialog::~PriceImportDialog() {
    // session_ is destroyed when this body ends, while the child widgets live on until the base
    // class deletes them. A late editingFinished would then run a slot on a destroyed session.
    file_->disconnect(this);
    supplier_->lineEdit()->disconnect(this);
}

// The names tests and tools find the controls by.
void PriceImportDialog::nameControls() {
    // This class reaches its controls through the member pointers, so a changed name here matters
    // just to those who look the controls up from outside.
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

// Puts all the inputs under controls_, so that setImporting can disable them with one call. The
// lists and the currency buttons are connected at the end, after they are filled and preset, so
// that the setup itself does not reach the session.
QWidget* PriceImportDialog::buildControls() {
    controls_ = new QWidget;
    file_->setAccessibleName(u"Файл прайс-листа"_s);
    // The filter sees Return before the field does, and so before the dialog can press its default
    // button.
    file_->installEventFilter(this);
    connect(file_, &QLineEdit::editingFinished, this,
            [this] { loadFile(file_->text().trimmed()); });
    connect(browse_, &QPushButton::clicked, this, &PriceImportDialog::chooseFile);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(file_, 1);
    fileRow->addWidget(browse_);

    // Each entry carries its enum value as data: Choose finds the entry by it and formatChosen
    // casts it back, so neither depends on the wording or the order.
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
    // A typed name stays in the field and does not become an entry of the list.
    supplier_->setInsertPolicy(QComboBox::NoInsert);
    // The width comes from a fixed number of characters, so one very long supplier's name does not
    // stretch the dialog.
    supplier_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    supplier_->setMinimumContentsLength(24);
    // The store answers with the lists or with the text of a failure. After a failure the
    // drop-down is empty, but a name can still be typed.
    const auto lists = store_.lists();
    if (const auto* known = std::get_if<QList<PriceListInfo>>(&lists)) {
        for (const PriceListInfo& list : *known)
            supplier_->addItem(list.supplier);
    } else {
        showProblem(std::get<QString>(lists));
    }
    // The first entry added to an empty combo box becomes the current one; -1 takes that back, so
    // that no supplier is preset.
    supplier_->setCurrentIndex(-1);
    // The group is exclusive: checking one button unchecks the other, which showCurrency and
    // currencyChosen rely on.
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

    // activated comes from the operator's choice and not from setCurrentIndex or a refill. The
    // show functions can therefore rebuild these lists without sending the values back to the
    // session.
    connect(sheet_, &QComboBox::activated, this, &PriceImportDialog::sheetChosen);
    connect(encoding_, &QComboBox::activated, this, &PriceImportDialog::formatChosen);
    connect(separator_, &QComboBox::activated, this, &PriceImportDialog::formatChosen);
    connect(supplier_, &QComboBox::activated, this, &PriceImportDialog::supplierChosen);
    connect(supplier_->lineEdit(), &QLineEdit::editingFinished, this,
            &PriceImportDialog::supplierChosen);
    // Runs at each change of the text, so the import button follows the typing. supplierChosen
    // passes the name on when an entry is picked or the editing ends.
    connect(supplier_, &QComboBox::editTextChanged, this, [this](const QString& name) {
        session_.nameSupplier(name);
        enableImport();
    });
    // One connection covers both currencies, as tenge_ toggles whichever of the two buttons is
    // pressed.
    connect(tenge_, &QRadioButton::toggled, this, &PriceImportDialog::currencyChosen);
    connect(headerLine_, &QComboBox::activated, this, &PriceImportDialog::headerChosen);
    for (QComboBox* list : {model_, price_, category_, article_})
        connect(list, &QComboBox::activated, this, &PriceImportDialog::columnsChosen);
    // The way back from the session: these signals redraw the widgets from its state.
    connect(&session_, &ImportSession::tableRead, this, &PriceImportDialog::showTable);
    connect(&session_, &ImportSession::supplierProposed, this, &PriceImportDialog::showSupplier);
    connect(&session_, &ImportSession::currencyChanged, this, &PriceImportDialog::showCurrency);
    return controls_;
}

// Both buttons are connected directly. The accept role places the import button but does not close
// the dialog; runImport does that itself after a success.
QLayout* PriceImportDialog::buildButtons() {
    progress_->setTextVisible(true);
    progress_->setFixedWidth(240);
    progress_->setAccessibleName(u"Ход импорта"_s);
    progress_->hide();
    auto* buttons = new QDialogButtonBox;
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
    // Return is swallowed while the text differs from the session's path. Once they are equal it
    // passes on and can reach the default button, so loading and importing take two presses.
    if (watched == file_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            file_->text().trimmed() != session_.path()) {
            loadFile(file_->text().trimmed());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Starts in the folder of the file the session holds, or in the documents folder when it holds
// none.
void PriceImportDialog::chooseFile() {
    QFileDialog dialog(this, Title);
    const QString& path = session_.path();
    dialog.setDirectory(path.isEmpty()
                            ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                            : QFileInfo(path).absolutePath());
    dialog.setNameFilter(u"Прайс-листы (*.xlsx *.csv)"_s);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The field shows the system's separators while the session gets the path as Qt writes it.
    // setText does not emit editingFinished, so the file has to be loaded explicitly.
    file_->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    loadFile(dialog.selectedFiles().constFirst());
}

// Disabling the controls for an import can take the focus from the field, and that emits
// editingFinished. The test keeps such a late signal from changing the session while its list is
// being stored.
void PriceImportDialog::loadFile(const QString& path) {
    if (!worker_)
        session_.openFile(path);
}

// Redraws everything that depends on the table, also when there is none: the lists then fall back
// to NothingChosen and the preview is empty.
void PriceImportDialog::showTable() {
    const std::optional<PriceTable>& table = session_.table();
    // Holds until the function returns, so emptying and refilling the list emits nothing.
    const QSignalBlocker quiet(sheet_);
    sheet_->clear();
    // A table without sheets came from a CSV file; encoding and separator can be changed for that
    // kind alone.
    const bool csv = table && table->sheets.isEmpty();
    if (table) {
        sheet_->addItems(table->sheets);
        sheet_->setCurrentText(table->sheet);
        Choose(encoding_, int(table->csv.encoding));
        Choose(separator_, int(table->csv.separator));
    }
    // With a single sheet there is nothing to choose.
    sheet_->setEnabled(sheet_->count() > 1);
    encoding_->setEnabled(csv);
    separator_->setEnabled(csv);
    showColumnChoices();
    showPreview();
    showReading();
    enableImport();
}

// Clears the red of an earlier problem first; the branches that report one set it again through
// showProblem.
void PriceImportDialog::showReading() {
    status_->setStyleSheet({});
    switch (session_.reading()) {
    case ImportSession::Reading::NoFile:
        status_->clear();
        break;
    case ImportSession::Reading::Unreadable:
        showProblem(u"Файл нельзя импортировать: %1."_s.arg(session_.problem()));
        break;
    // Here the operator can still help by choosing the header and the columns, so the message asks
    // for that as well as giving the reason.
    case ImportSession::Reading::NoColumns:
        showProblem(
            u"Выберите строку заголовка и колонки модели и цены: %1."_s.arg(session_.problem()));
        break;
    case ImportSession::Reading::Detected:
        status_->setText(u"Строка заголовка и колонки найдены по названиям колонок."_s);
        break;
    case ImportSession::Reading::Remembered:
        status_->setText(u"Колонки — как при прошлом импорте этого поставщика."_s);
        break;
    case ImportSession::Reading::ChosenByHand:
        showChosenColumns();
        break;
    }
}

// Rebuilds the header list and the four column lists from the session's mapping. What was selected
// in the widgets before is dropped, so the session must already hold a new choice when this is
// called.
void PriceImportDialog::showColumnChoices() {
    const std::optional<PriceTable>& table = session_.table();
    const ColumnMapping columns = table ? table->columns : NothingChosen;
    const SourceRows rows = table ? table->rows : SourceRows();
    headerLine_->clear();
    headerLine_->addItem(u"нет"_s, 0);
    // The entry's data is the line number in the source, which is also what the mapping's
    // headerLine holds; 0 stands for no header.
    for (qsizetype i = 0; i < std::min<qsizetype>(rows.size(), PreviewRows); ++i)
        headerLine_->addItem(u"строка %1"_s.arg(rows[i].line), rows[i].line);
    Choose(headerLine_, columns.headerLine);

    const QStringList header = HeaderCells(rows, columns.headerLine);
    // The header may be wider than the previewed rows, or lie below them: rows 4 cells wide under
    // a header of 6 give 6 columns to choose from.
    const int count = std::max<int>(ColumnCountOf(rows), static_cast<int>(header.size()));
    for (const auto& [list, column] : {std::pair{model_, columns.model},
                                       {price_, columns.price},
                                       {category_, columns.category},
                                       {article_, columns.article}}) {
        list->clear();
        list->addItem(u"нет"_s, NoColumn);
        for (int c = 0; c < count; ++c) {
            // value gives an empty string past the header's end, so a column without a name is
            // listed by its letters alone.
            QString name = header.value(c).simplified();
            // The mark counts towards the limit: a name of 35 characters keeps 29 and gets the
            // ellipsis, 30 in all.
            if (name.size() > ColumnNameLength)
                name = name.first(ColumnNameLength - 1) + u'…';
            list->addItem(name.isEmpty() ? ColumnLetters(c) : ColumnLetters(c) + u": "_s + name, c);
        }
        Choose(list, column);
    }
}

// Shows at most PreviewRows rows, with the chosen roles in the column titles and the header row in
// bold.
void PriceImportDialog::showPreview() {
    const std::optional<PriceTable>& table = session_.table();
    const SourceRows rows =
        table ? table->rows.first(std::min<qsizetype>(table->rows.size(), PreviewRows))
              : SourceRows();
    const ColumnMapping columns = table ? table->columns : NothingChosen;
    const int count = ColumnCountOf(rows);
    // clear removes the cells and the titles but keeps the table's dimensions, so both counts are
    // set again.
    preview_->clear();
    preview_->setRowCount(static_cast<int>(rows.size()));
    preview_->setColumnCount(count);
    const std::array<std::pair<int, QString>, 4> roles{{{columns.model, u"модель"_s},
                                                        {columns.price, u"цена"_s},
                                                        {columns.category, u"категория"_s},
                                                        {columns.article, u"артикул"_s}}};
    for (int c = 0; c < count; ++c) {
        QString title = ColumnLetters(c);
        // The loop does not stop at the first match: a column chosen as both model and price shows
        // both roles. NoColumn is -1 and matches no column, as c starts at 0.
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
        // The row is titled with its line in the source, the same number the header list offers.
        preview_->setVerticalHeaderItem(r, new QTableWidgetItem(QString::number(row.line)));
        for (int c = 0; c < row.cells.size(); ++c) {
            // Line breaks and runs of spaces are folded for display; the session's cells stay as
            // they were read. The table takes ownership of the item.
            auto* item = new QTableWidgetItem(row.cells[c].simplified());
            if (row.line == columns.headerLine)
                item->setFont(bold);
            preview_->setItem(r, c, item);
        }
    }
    // Widths are fitted first and capped after: a column that needs 500 pixels gets 320, one that
    // needs 90 keeps 90.
    preview_->resizeColumnsToContents();
    for (int c = 0; c < count; ++c)
        preview_->setColumnWidth(c, std::min(preview_->columnWidth(c), 320));
}

// The colour stays on the label until a caller clears the style, as showReading and
// showChosenColumns do before a plain message.
void PriceImportDialog::showProblem(const QString& text) {
    status_->setStyleSheet(u"color: #b00000"_s);
    status_->setText(text);
}

// The supplier the file proposes, in the field until the operator types another.
void PriceImportDialog::showSupplier() {
    // Rewriting the field would move the cursor and send the name back through editTextChanged.
    // Comparing the trimmed text leaves a name alone while a space is being typed after it.
    if (supplier_->currentText().trimmed() != session_.supplier())
        supplier_->setEditText(session_.supplier());
}

void PriceImportDialog::showCurrency() {
    // Checking either button toggles tenge_, so blocking its signals is enough to keep
    // currencyChosen from sending the session its own value back.
    const QSignalBlocker quiet(tenge_);
    (session_.currency() == Currency::Ue ? ue_ : tenge_)->setChecked(true);
}

// Also reached when the field loses the focus, which the start of an import can cause; hence the
// same test as in loadFile.
void PriceImportDialog::supplierChosen() {
    if (!worker_)
        session_.chooseSupplier(supplier_->currentText());
}

// Columns the operator chose replace the message that asked for them.
void PriceImportDialog::showChosenColumns() {
    if (!session_.hasItemColumns()) {
        showProblem(u"Выберите колонки модели и цены."_s);
        return;
    }
    status_->setStyleSheet({});
    status_->setText(u"Колонки выбраны вручную."_s);
}

void PriceImportDialog::currencyChosen() {
    session_.chooseCurrency(tenge_->isChecked() ? Currency::Tenge : Currency::Ue);
}

// Both values go together, so changing one of them passes the other on as it stands.
void PriceImportDialog::formatChosen() {
    session_.chooseFormat({static_cast<TextEncoding>(encoding_->currentData().toInt()),
                           static_cast<CsvSeparator>(separator_->currentData().toInt())});
}

void PriceImportDialog::sheetChosen() {
    session_.chooseSheet(sheet_->currentText());
}

// Without a table the list offers just "нет", and there is nothing to apply it to.
void PriceImportDialog::headerChosen() {
    if (!session_.table())
        return;
    session_.chooseHeaderLine(headerLine_->currentData().toInt());
    // The column names are taken from the header row, so the lists have to be refilled after the
    // session has the new line.
    showColumnChoices();
    showPreview();
    showChosenColumns();
    enableImport();
}

void PriceImportDialog::columnsChosen() {
    if (!session_.table())
        return;
    // Starts from a copy of the session's mapping, so that what these four lists do not show, such
    // as the header line, is kept.
    ColumnMapping columns = session_.table()->columns;
    columns.model = model_->currentData().toInt();
    columns.price = price_->currentData().toInt();
    columns.category = category_->currentData().toInt();
    columns.article = article_->currentData().toInt();
    session_.chooseColumns(columns);
    showPreview();
    showChosenColumns();
    enableImport();
}

// Has to be called after each change to worker_ or to what canImport depends on; the button does
// not follow them by itself.
void PriceImportDialog::enableImport() {
    import_->setEnabled(!worker_ && session_.canImport());
}

// The consent comes before the preparation, so a refusal leaves the session and the store
// untouched. After a failure the dialog stays open with its choices, and the import can be tried
// again.
void PriceImportDialog::runImport() {
    if (!import_->isEnabled() || !agreesToReplace())
        return;
    auto prepared = session_.prepare(QDateTime::currentDateTime());
    // A failed preparation is converted to the variant that storeList returns, so both kinds of
    // failure are handled in one place below.
    const auto imported = std::holds_alternative<PreparedImport>(prepared)
                              ? storeList(std::move(std::get<PreparedImport>(prepared)))
                              : std::get<ImportFailure>(prepared);
    if (const auto* failure = std::get_if<ImportFailure>(&imported)) {
        // The operator asked for this outcome, so a line in the status is enough and no box has to
        // be closed.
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
    tellImported(std::get<ImportReport>(imported));
    accept();
}

// The list is stored on a thread of its own while this one shows the
// progress and takes the cancel; the dialog waits for it as for a message box.
std::variant<ImportReport, ImportFailure> PriceImportDialog::storeList(PreparedImport prepared) {
    // Read before the move below, which takes the items away.
    const auto total = static_cast<int>(prepared.update.items.size());
    ImportWorker worker(store_.path(), std::move(prepared));
    // With the dialog as context, a signal emitted on the worker's thread is queued to the
    // dialog's thread, where widgets may be touched.
    connect(&worker, &ImportWorker::progressed, this, [this](qsizetype saved, qsizetype all) {
        progress_->setMaximum(static_cast<int>(all));
        progress_->setValue(static_cast<int>(saved));
    });
    QEventLoop waiting;
    // Connected before the start, so that even a very short run cannot finish unnoticed and leave
    // the loop waiting.
    connect(&worker, &QThread::finished, &waiting, &QEventLoop::quit);
    setImporting(&worker);
    progress_->setMaximum(total);
    worker.start();
    waiting.exec();
    // The loop also ends when the program does: the list is then not stored.
    if (!worker.isFinished())
        worker.cancel();
    // A QThread must not be destroyed while it runs, and this one is a local object. Waiting also
    // completes the result before it is read.
    worker.wait();
    // Clears worker_ before the worker leaves scope and gives the controls back.
    setImporting(nullptr);
    return worker.result();
}

// A supplier's list is replaced only when the operator says so.
bool PriceImportDialog::agreesToReplace() {
    // No value means that nothing would be replaced, so no question is asked.
    const std::optional<PriceListInfo> list = session_.replacedList();
    if (!list)
        return true;
    QMessageBox question(QMessageBox::Question, Title,
                         u"Заменить прайс-лист «%1» (%2 от %3)?"_s.arg(
                             list->supplier, ItemCountText(list->itemCount),
                             list->imported.date().toString(u"dd.MM.yyyy"_s)),
                         QMessageBox::Yes | QMessageBox::No, this);
    // Return and Esc both answer No, so a key pressed by habit replaces nothing.
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

// The summary names the first skipped rows; a button in it lists them all,
// and the summary comes back when the list is closed.
void PriceImportDialog::tellImported(const ImportReport& report) {
    QMessageBox summary(QMessageBox::Information, Title, Summary(session_.supplier(), report),
                        QMessageBox::Ok, this);
    // Null when the summary already names each skipped row: 10 skipped with 10 problems need no
    // button, 12 with 10 do.
    QPushButton* allSkipped =
        report.skipped > report.problems.size()
            ? summary.addButton(u"&Все пропущенные строки..."_s, QMessageBox::ActionRole)
            : nullptr;
    summary.setDefaultButton(QMessageBox::Ok);
    summary.exec();
    // Any button closes a message box, this one too, so the same box is run again until another
    // button ends it.
    while (allSkipped && summary.clickedButton() == allSkipped) {
        ShowSkippedRows(this, report);
        summary.exec();
    }
}

void PriceImportDialog::setImporting(ImportWorker* worker) {
    // Set before the controls are disabled: the loss of focus that follows can call loadFile or
    // supplierChosen, which test it, and enableImport reads it too.
    worker_ = worker;
    controls_->setEnabled(!worker);
    progress_->setVisible(worker != nullptr);
    progress_->setValue(0);
    enableImport();
    // The control that had the focus may just have been disabled; on the cancel button the
    // keyboard can still stop the import.
    if (worker)
        cancel_->setFocus();
}

// The cancel button, Esc and the window's close button all arrive here. During an import the
// worker is just asked to stop: storeList is still waiting on this dialog's stack, and closing is
// possible again after it returns.
void PriceImportDialog::reject() {
    if (worker_) {
        worker_->cancel();
        return;
    }
    QDialog::reject();
}
