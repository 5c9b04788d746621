#include "report_file_dialog.h"

using namespace Qt::StringLiterals;

QString AskReportFile(QWidget* parent, const QString& folder, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setDirectory(folder);
    dialog.setNameFilters({u"Текстовый документ (*.txt)"_s, u" Список (*.lst)"_s});
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    // A save appends to the file it is given, so choosing an existing file
    // needs no warning about replacing it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles().value(0);
}
