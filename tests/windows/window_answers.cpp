/*
 * Builds the answers a test gives its dialog watchdog: callables that take the open modal widget,
 * check its Qt class, note what it shows and then act on it. Building an answer touches no dialog;
 * the work happens when it is called. Arguments are captured by value, but `seen` is a plain
 * pointer, so the record must outlive the answer. A widget of another class fails the test with
 * its class name.
 */
#include "window_answers.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSpinBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QMessageBox* MessageBox(QWidget* dialog, MessageSeen* seen) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    // For a widget of another class the caller gets null and `seen` keeps its old content.
    if (box && seen) {
        *seen = {box->windowTitle(), box->text(), {}, box->icon()};
        // The assignment above emptied the list, so a record used twice does not gather the labels
        // of both boxes.
        for (QAbstractButton* b : box->buttons()) {
            seen->buttons << b->text();
        }
    }
    return box;
}

// Sets the print dialog's printer (the last, printing to a file, where `file`
// is given) and copies, and presses "Печать"; queued, so that a question the
// dialog asks reaches the watchdog.
void PrintWithDialog(QWidget* modal, const QString& printer, const QString& file, int copies,
                     PrintDialogSeen* seen) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    QVERIFY2(dialog, qPrintable(u"a print dialog, not "_s + modal->metaObject()->className()));
    auto* printers = dialog->findChild<QComboBox*>(u"printers"_s);
    QVERIFY(printers);
    QStringList listed;
    for (int index = 0; index < printers->count(); ++index)
        listed << printers->itemText(index);
    if (seen)
        *seen = {dialog->windowTitle(), listed, dialog->maxPage()};
    // indexOf() gives -1 for a printer not listed, and an empty list gives 0 - 1 = -1 for the file
    // entry: the check below catches both. With three entries the file entry is index 2.
    const int chosen = file.isEmpty() ? int(listed.indexOf(printer)) : printers->count() - 1;
    QVERIFY2(chosen >= 0, qPrintable(u"no printer "_s + printer + u" in: "_s + listed.join(u", ")));
    printers->setCurrentIndex(chosen);
    if (!file.isEmpty()) {
        auto* name = dialog->findChild<QLineEdit*>(u"filename"_s);
        QVERIFY(name && name->isEnabled());
        name->setText(file);
    }
    auto* count = dialog->findChild<QSpinBox*>(u"copies"_s);
    QVERIFY(count);
    count->setValue(copies);
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

} // namespace

DialogWatchdog::Answer PrintOn(const QString& printer, int copies, PrintDialogSeen* seen) {
    return [=](QWidget* modal) { PrintWithDialog(modal, printer, {}, copies, seen); };
}

DialogWatchdog::Answer PrintToFile(const QString& path, PrintDialogSeen* seen) {
    // The empty printer name is not looked up while the path has text; an empty path would be
    // taken for a choice by printer name.
    return [=](QWidget* modal) { PrintWithDialog(modal, {}, path, 1, seen); };
}

DialogWatchdog::Answer PrintFromPreview(PreviewSeen* seen) {
    return [seen](QWidget* modal) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(modal);
        QVERIFY2(preview,
                 qPrintable(u"a print preview, not "_s + modal->metaObject()->className()));
        auto* pages = preview->findChild<QPrintPreviewWidget*>();
        QVERIFY(pages);
        if (seen)
            *seen = {preview->windowTitle(), pages->pageCount(), pages->grab().toImage()};
        // Matched by the text shown, so Qt's Russian texts must be loaded.
        for (QAction* action : preview->findChildren<QAction*>()) {
            if (action->text() == u"Печать"_s) {
                // Queued, so that this answer has returned before the action opens a dialog of its
                // own.
                QMetaObject::invokeMethod(action, &QAction::trigger, Qt::QueuedConnection);
                return;
            }
        }
        QFAIL("no \"Печать\" in the preview");
    };
}

DialogWatchdog::Answer Reply(QMessageBox::StandardButton button, MessageSeen* seen) {
    return [button, seen](QWidget* dialog) {
        QMessageBox* box = MessageBox(dialog, seen);
        QVERIFY2(box, qPrintable(u"a message box, not "_s + dialog->metaObject()->className()));
        // button() is null for a standard button the box does not have.
        QVERIFY(box->button(button));
        box->button(button)->click();
    };
}

DialogWatchdog::Answer Press(const QString& buttonText, MessageSeen* seen) {
    return [buttonText, seen](QWidget* dialog) {
        QMessageBox* box = MessageBox(dialog, seen);
        QVERIFY2(box, qPrintable(u"a message box, not "_s + dialog->metaObject()->className()));
        for (QAbstractButton* b : box->buttons()) {
            // The whole text must match, a mnemonic's "&" included.
            if (b->text() == buttonText) {
                b->click();
                return;
            }
        }
        QFAIL(qPrintable(u"no button "_s + buttonText + u" in: "_s + box->text()));
    };
}

DialogWatchdog::Answer Keys(const QList<Qt::Key>& keys, MessageSeen* seen) {
    return [keys, seen](QWidget* dialog) {
        QMessageBox* box = MessageBox(dialog, seen);
        QVERIFY2(box, qPrintable(u"a message box, not "_s + dialog->metaObject()->className()));
        for (const Qt::Key key : keys) {
            // Asked anew for each key, as a key such as Tab moves the focus.
            QWidget* focused = box->focusWidget();
            QVERIFY2(focused, "nothing in the box has the keyboard focus");
            QTest::keyClick(focused, key);
        }
    };
}

DialogWatchdog::Answer Choose(const QString& path, FileDialogSeen* seen) {
    return [path, seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, qPrintable(u"a file dialog, not "_s + modal->metaObject()->className()));
        if (seen) {
            // A missing field is noted, not failed, because cancelling needs none. The record is
            // taken before selectFile() can change the folder and the name.
            const auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            *seen = {dialog->nameFilters(), dialog->directory().absolutePath(),
                     name ? name->text() : u"(no file-name field)"_s, dialog->acceptMode(),
                     !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
        }
        if (path.isEmpty()) {
            dialog->reject();
        } else if (auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)) {
            // selectFile() enters the folder and clears the selection, but
            // leaves a name field that has the focus as it was: the path is
            // typed there, as an operator does.
            dialog->selectFile(path);
            name->setText(path);
            // accept() is protected in QFileDialog, hence the call by name. It is not queued:
            // within the dialog's thread it runs at once.
            QMetaObject::invokeMethod(dialog, "accept");
        } else {
            QFAIL("no file-name field in the file dialog");
        }
    };
}

void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            // Qt numbers a letter's key by its capital: "ж" (U+0436) goes as key 0x0416 with the
            // text "ж".
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        }
    }
}
