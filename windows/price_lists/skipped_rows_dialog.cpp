/*
 * Shows the rows an import left out in a modal dialog built afresh for each call: a count above,
 * the list in the middle and a Close button below.
 */
#include "skipped_rows_dialog.h"

#include "centring.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// The report may hold fewer rows than were skipped: with 250 skipped and 100 kept, the text gives
// 250 and adds that the first 100 are listed.
QString CountText(const ImportReport& report) {
    QString text = u"Пропущено строк: %1."_s.arg(report.skipped);
    if (report.skipped > report.skippedRows.size())
        text += u" Перечислены первые %1."_s.arg(report.skippedRows.size());
    return text;
}

} // namespace

void ShowSkippedRows(QWidget* parent, const ImportReport& report) {
    QDialog dialog(parent);
    dialog.setWindowTitle(u"Пропущенные строки"_s);
    // A window takes no face from its parent: the main window's is zoomed.
    if (parent)
        dialog.setFont(parent->font());
    auto* rows = new QListWidget;
    rows->setObjectName(u"skippedRows"_s);
    rows->setAccessibleName(u"Пропущенные строки"_s);
    rows->setUniformItemSizes(true);
    QStringList texts;
    texts.reserve(report.skippedRows.size());
    for (const SkippedRow& row : report.skippedRows)
        texts += SkippedRowText(row);
    rows->addItems(texts);
    rows->setCurrentRow(0);
    auto* count = new QLabel(CountText(report));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // Close has the reject role, so the box emits rejected; without this connection the button
    // would leave the dialog open.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);

    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(count);
    layout->addWidget(rows, 1);
    layout->addWidget(buttons);
    // The size must be settled before the move below, which centres by it.
    dialog.resize(dialog.sizeHint().expandedTo(QSize(560, 420)));
    if (parent)
        dialog.move(CentredOver(parent->frameGeometry(), dialog.size()));
    rows->setFocus();
    dialog.exec();
}
