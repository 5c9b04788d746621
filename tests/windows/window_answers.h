#pragma once

#include "dialog_watchdog.h"
#include "file_bytes.h"

#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QString>
#include <QStringList>

// Answers for the dialogs the main window opens, and typing as a keyboard does.

struct MessageSeen {
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Notes what the message box shows and presses one of its buttons.
DialogWatchdog::Answer Reply(QMessageBox::StandardButton button, MessageSeen* seen = nullptr);
// The same for a button known by its text.
DialogWatchdog::Answer Press(const QString& buttonText, MessageSeen* seen = nullptr);
// Notes what the message box shows and answers it from the keyboard: each key
// goes to the widget that has the box's focus then.
DialogWatchdog::Answer Keys(const QList<Qt::Key>& keys, MessageSeen* seen = nullptr);

struct FileDialogSeen {
    QStringList filters;
    QString folder;
    QString proposedName;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool confirmsOverwrite = true;
};

// Notes how the dialog is set up and chooses the path, or cancels for none.
DialogWatchdog::Answer Choose(const QString& path, FileDialogSeen* seen = nullptr);

struct PrintDialogSeen {
    QString title;
    QStringList printers; // as the dialog lists them
    int lastPage = 0;     // the highest page the dialog lets the operator choose
};

// Chooses the printer and the copies in Qt's print dialog and prints.
DialogWatchdog::Answer PrintOn(const QString& printer, int copies = 1,
                               PrintDialogSeen* seen = nullptr);
// Chooses the dialog's printing to a file, at the path, and prints.
DialogWatchdog::Answer PrintToFile(const QString& path, PrintDialogSeen* seen = nullptr);

struct PreviewSeen {
    QString title;
    int pages = 0;
    QImage shown; // the preview's page as the operator sees it
};

// Notes what Qt's print preview shows and presses its "Печать".
DialogWatchdog::Answer PrintFromPreview(PreviewSeen* seen = nullptr);

// QTest::keyClicks takes only ASCII; Cyrillic letters go as key events with
// their text, as a Russian layout sends them.
void Type(QWidget* widget, const QString& text);
