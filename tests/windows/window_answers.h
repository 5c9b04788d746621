#pragma once

#include "dialog_watchdog.h"

#include <QFileDialog>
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

struct FileDialogSeen {
    QStringList filters;
    QString folder;
    QString proposedName;
    QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
    bool confirmsOverwrite = true;
};

// Notes how the dialog is set up and chooses the path, or cancels for none.
DialogWatchdog::Answer Choose(const QString& path, FileDialogSeen* seen = nullptr);

// QTest::keyClicks takes only ASCII; Cyrillic letters go as key events with
// their text, as a Russian layout sends them.
void Type(QWidget* widget, const QString& text);

QByteArray Cp1251(const QString& text);
