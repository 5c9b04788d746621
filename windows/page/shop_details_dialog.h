#pragma once

#include "shop_details.h"

#include <QDialog>
#include <QString>

class Preferences;
class QLineEdit;
class QPlainTextEdit;

// "Реквизиты магазина...": the shop's name, address, phone, BIN, note and
// logo, shown as kept and stored only when they pass the checks; refused
// details are told and the dialog stays open with the previous ones kept.
class ShopDetailsDialog : public QDialog {
    Q_OBJECT

public:
    ShopDetailsDialog(Preferences& preferences, QString logoFolder, QWidget* parent = nullptr);

    void accept() override;

private:
    void chooseLogo();
    ShopDetails entered() const;

    Preferences& preferences_;
    QString logoFolder_;
    QLineEdit* name_;
    QLineEdit* address_;
    QLineEdit* phone_;
    QLineEdit* bin_;
    QPlainTextEdit* note_;
    QLineEdit* logo_;
};
