#include "modal_answers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>

#include <algorithm>

ModalAnswers::ModalAnswers(QString button, QString pdfPath)
    : button(std::move(button)), pdfPath(std::move(pdfPath)) {
    connect(&poll, &QTimer::timeout, this, &ModalAnswers::answer);
    poll.start(10);
}

void ModalAnswers::answer() {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen << box->text() + QLatin1Char('\n') + box->informativeText();
        const QList<QAbstractButton*> buttons = box->buttons();
        const auto chosen = std::find_if(buttons.begin(), buttons.end(),
                                         [this](auto* b) { return b->text() == button; });
        (chosen != buttons.end() ? *chosen : buttons.constFirst())->click();
    } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        if (pdfPath.isEmpty()) {
            dialog->reject();
        } else {
            // Typed into the name field as an operator does: selectFile() loses
            // the name now and then while the dialog is still reading the folder.
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(pdfPath);
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides its override
        }
    }
}
