/*
 * Runs a save dialog until it yields a path that may be written or the operator gives up. The
 * suffix is added before the path is checked, so the folder test and the replace question concern
 * the file really meant.
 */
#include "save_file_dialog.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

// "list.ZELVAN" stays as it is for ".zelvan", while "list" becomes "list.zelvan".
QString WithSuffix(const QString& path, const QString& suffix) {
    return path.endsWith(suffix, Qt::CaseInsensitive) ? path : path + suffix;
}

// The file dialog's own question, in its words.
bool AgreesToReplace(QWidget* parent, const QString& title, const QString& path) {
    QMessageBox question(QMessageBox::Warning, title,
                         u"%1 уже существует.\nЗаменить его?"_s.arg(QFileInfo(path).fileName()),
                         QMessageBox::Yes | QMessageBox::No, parent);
    question.button(QMessageBox::Yes)->setText(u"&Да"_s);
    question.button(QMessageBox::No)->setText(u"&Нет"_s);
    // Enter pressed straight away keeps the existing file.
    question.setDefaultButton(QMessageBox::No);
    return question.exec() == QMessageBox::Yes;
}

} // namespace

QString AskSavePath(QFileDialog& dialog, const QString& suffix) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The dialog would ask about the name typed, before the suffix is added.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Each pass shows the same dialog again; cancelling it ends the loop with an empty path.
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QString typed = dialog.selectedFiles().constFirst();
        const QString path = WithSuffix(typed, suffix);
        if (QFileInfo(path).isDir()) {
            dialog.setDirectory(path); // as the dialog enters a folder typed
            continue;
        }
        if (!QFileInfo::exists(path) ||
            AgreesToReplace(dialog.parentWidget(), dialog.windowTitle(), path))
            return path;
        // Offers the name as typed again, without the added suffix.
        dialog.selectFile(QFileInfo(typed).fileName());
    }
    return {};
}
