#include "window_answers.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QMessageBox* MessageBox(QWidget* dialog, MessageSeen* seen) {
    auto* box = qobject_cast<QMessageBox*>(dialog);
    if (box && seen) {
        *seen = {box->windowTitle(), box->text(), {}, box->icon()};
        for (QAbstractButton* b : box->buttons()) {
            seen->buttons << b->text();
        }
    }
    return box;
}

} // namespace

DialogWatchdog::Answer Reply(QMessageBox::StandardButton button, MessageSeen* seen) {
    return [button, seen](QWidget* dialog) {
        QMessageBox* box = MessageBox(dialog, seen);
        QVERIFY2(box, qPrintable(u"a message box, not "_s + dialog->metaObject()->className()));
        QVERIFY(box->button(button));
        box->button(button)->click();
    };
}

DialogWatchdog::Answer Press(const QString& buttonText, MessageSeen* seen) {
    return [buttonText, seen](QWidget* dialog) {
        QMessageBox* box = MessageBox(dialog, seen);
        QVERIFY2(box, qPrintable(u"a message box, not "_s + dialog->metaObject()->className()));
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == buttonText) {
                b->click();
                return;
            }
        }
        QFAIL(qPrintable(u"no button "_s + buttonText + u" in: "_s + box->text()));
    };
}

DialogWatchdog::Answer Choose(const QString& path, FileDialogSeen* seen) {
    return [path, seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        QVERIFY2(dialog, qPrintable(u"a file dialog, not "_s + modal->metaObject()->className()));
        if (seen) {
            const auto* name = dialog->findChild<QLineEdit*>(u"fileNameEdit"_s);
            *seen = {dialog->nameFilters(), dialog->directory().absolutePath(),
                     name ? name->text() : u"(no file-name field)"_s, dialog->acceptMode(),
                     !dialog->testOption(QFileDialog::DontConfirmOverwrite)};
        }
        if (path.isEmpty()) {
            dialog->reject();
        } else {
            dialog->selectFile(path);
            QMetaObject::invokeMethod(dialog, "accept");
        }
    };
}

void Type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c),
                                Qt::NoModifier);
        }
    }
}

QByteArray Cp1251(const QString& text) {
    QStringEncoder encoder("windows-1251");
    return encoder(text);
}
