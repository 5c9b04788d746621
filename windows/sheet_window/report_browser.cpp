/*
 * Shows the reports found in one file as a list above a read-only text pane, and lets the user
 * accept one of them. The list holds summaries alone; moving the current row reads that report's
 * text from the file again. List rows and the stored entries share one order, and that index is
 * the only link between them.
 */
#include "report_browser.h"

#include "centring.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

ReportBrowser::ReportBrowser(const QString& path, std::vector<ReportEntry> entries, QWidget* parent)
    : QDialog(parent), path_(path), entries_(std::move(entries)), list_(new QTreeWidget),
      text_(new QPlainTextEdit) {
    setWindowTitle(u"Отчёты — %1"_s.arg(QFileInfo(path).fileName()));
    list_->setHeaderLabels(
        {u"Покупатель"_s, u"Дата"_s, u"Итого в у.е."_s, u"Итого в тенге"_s, u"Строка файла"_s});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAccessibleName(u"Отчёты в файле"_s);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(entries_.size()));
    // Reads the member, since the parameter was moved from. The note on an incomplete report goes
    // into the row alone: the entry that chosen() returns keeps the bare customer.
    for (const ReportEntry& entry : entries_) {
        const QString customer =
            entry.complete ? entry.customer : entry.customer + u" (без конца отчёта)"_s;
        items << new QTreeWidgetItem({customer, entry.date, entry.grandTotal.ue.trimmed(),
                                      entry.grandTotal.tenge.trimmed(),
                                      QString::number(entry.firstLine)});
    }
    list_->addTopLevelItems(items);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    text_->setReadOnly(true);
    text_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setAccessibleName(u"Текст отчёта"_s);

    // The list and text were made without a parent; the splitter takes ownership of both, and the
    // layout below hands it to the dialog.
    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(list_);
    splitter->addWidget(text_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton* load = buttons->addButton(u"Загрузить в лист"_s, QDialogButtonBox::AcceptRole);
    load->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* label = new QLabel(u"&Отчёты:"_s);
    label->setBuddy(list_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(splitter);
    layout->addWidget(buttons);
    resize(640, 560);
    if (parent != nullptr)
        move(CentredOver(parent->frameGeometry(), size()));

    // Connected before the first row is made current, so that this selection already fills the
    // text pane.
    connect(list_, &QTreeWidget::currentItemChanged, this, &ReportBrowser::showChosen);
    connect(list_, &QTreeWidget::itemActivated, this, &QDialog::accept);
    if (!items.isEmpty())
        list_->setCurrentItem(items.front());
    list_->setFocus();
}

// Row 2 of the list gives entries_[2], so sorting the list would return the wrong report. With no
// current item the index is -1 and the result is empty, which a caller must expect even after an
// accept, as with an empty list.
std::optional<ReportEntry> ReportBrowser::chosen() const {
    const int row = list_->indexOfTopLevelItem(list_->currentItem());
    if (row < 0)
        return std::nullopt;
    return entries_[static_cast<std::size_t>(row)];
}

void ReportBrowser::showChosen() {
    const std::optional<ReportEntry> entry = chosen();
    if (!entry) {
        text_->clear();
        return;
    }
    text_->setPlainText(
        ReportTextFromFile(path_, *entry).value_or(u"Не удалось прочитать отчёт из файла."_s));
}
