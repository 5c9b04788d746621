#pragma once

#include <QObject>

// Mnemonics on either of the shop's keyboard layouts. Qt finds a mnemonic by
// the character its key types: on the Russian layout the key of "P" types
// "з" and finds no "&PDF...", on the US layout the key of "Ф" types "a" and
// finds no "&Файл". A letter key that answers to no mnemonic where it is
// pressed is given again as the other layout's letter of the same key, when
// a mnemonic there answers to that: in an open menu or a menu bar, with Alt
// in any window, and alone in a message box.
class LayoutMnemonics : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
