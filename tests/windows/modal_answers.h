#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

// Answers the dialogs that open over the print sheet as an operator would: a
// message box with the button of the given text (else its first button), a
// file dialog with the given path, or cancels it when there is none.
class ModalAnswers : public QObject {
public:
    explicit ModalAnswers(QString button = {}, QString pdfPath = {});

    // The message boxes answered so far, each as its text and its question.
    QStringList messages() const { return seen; }

private:
    void answer();

    QString button;
    QString pdfPath;
    QStringList seen;
    QTimer poll;
};
