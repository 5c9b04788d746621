#include "layout_mnemonics.h"

#include "key_letters.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

namespace {

// Qt's key for a letter, which is its capital's code, as in QKeySequence::mnemonic.
int KeyOf(QChar letter) {
    return letter.toUpper().unicode();
}

void AddMnemonic(QList<int>& keys, const QString& text) {
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    if (!mnemonic.isEmpty())
        keys << mnemonic[0].key();
}

void AddActions(QList<int>& keys, const QWidget* owner) {
    for (const QAction* action : owner->actions()) {
        if (action->isVisible() && !action->isSeparator())
            AddMnemonic(keys, action->text());
    }
}

// Every mnemonic Alt reaches in the window: its menu bar's, its buttons', its
// labels' and its check boxes'.
QList<int> WindowMnemonics(const QWidget* window) {
    QList<int> keys;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->window() != window || !widget->isVisible())
            continue;
        if (const auto* bar = qobject_cast<const QMenuBar*>(widget))
            AddActions(keys, bar);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            AddMnemonic(keys, button->text());
        else if (const auto* label = qobject_cast<const QLabel*>(widget); label && label->buddy())
            AddMnemonic(keys, label->text());
        else if (const auto* group = qobject_cast<const QGroupBox*>(widget);
                 group && group->isCheckable())
            AddMnemonic(keys, group->title());
    }
    return keys;
}

// The mnemonics a key press with these modifiers can reach where it arrives.
QList<int> MnemonicsFor(const QObject* receiver, Qt::KeyboardModifiers modifiers) {
    QList<int> keys;
    if (modifiers != Qt::NoModifier && modifiers != Qt::AltModifier)
        return keys;
    if (qobject_cast<const QMenu*>(receiver) || qobject_cast<const QMenuBar*>(receiver)) {
        AddActions(keys, static_cast<const QWidget*>(receiver));
        return keys;
    }
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (!widget)
        return keys;
    // A message box takes its buttons' letters without Alt too.
    if (modifiers == Qt::AltModifier || qobject_cast<const QMessageBox*>(widget->window()))
        keys = WindowMnemonics(widget->window());
    return keys;
}

} // namespace

bool LayoutMnemonics::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const std::optional<KeyLetters> letters = KeyLettersOf(*key);
    if (!letters || key->text().size() != 1)
        return false;
    const QList<int> mnemonics =
        MnemonicsFor(watched, key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    const QChar typed = key->text().front();
    if (mnemonics.contains(KeyOf(typed)))
        return false;
    for (const QChar other : {letters->us, letters->russian}) {
        if (other == typed.toLower() || !mnemonics.contains(KeyOf(other)))
            continue;
        const QString text = typed.isUpper() ? other.toUpper() : other;
        QKeyEvent again(QEvent::KeyPress, KeyOf(other), key->modifiers(), key->nativeScanCode(),
                        key->nativeVirtualKey(), key->nativeModifiers(), text, key->isAutoRepeat(),
                        key->count());
        // Sent, not posted: Qt tries the shortcuts (the mnemonics) for it first.
        QCoreApplication::sendEvent(watched, &again);
        return true;
    }
    return false;
}
