/*
 * Lets the operator edit the shop's details in a form and stores them through SaveShopDetails. The
 * fields start from a copy of the kept details, and the preferences stay untouched until the save
 * button leads to accept. There the fields are gathered into one value and handed over together; a
 * refusal is told and leaves the form open with what was typed.
 */
#include "shop_details_dialog.h"

#include "preferences.h"
#include "shop_details_check.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString Title = u"Реквизиты магазина"_s;

// Made without a parent; the form's layout hands the field to the dialog.
QLineEdit* Field(const QString& text) {
    auto* field = new QLineEdit(text);
    field->setMinimumWidth(320);
    return field;
}

} // namespace

ShopDetailsDialog::ShopDetailsDialog(Preferences& preferences, QString logoFolder, QWidget* parent)
    : QDialog(parent), preferences_(preferences), logoFolder_(std::move(logoFolder)) {
    setWindowTitle(Title);
    const ShopDetails kept = preferences_.shopDetails();
    name_ = Field(kept.name);
    address_ = Field(kept.address);
    phone_ = Field(kept.phone);
    bin_ = Field(kept.bin);
    bin_->setPlaceholderText(u"12 цифр"_s);
    note_ = new QPlainTextEdit(kept.note);
    // Tab moves on to the next field instead of typing a tab into the note.
    note_->setTabChangesFocus(true);
    note_->setPlaceholderText(u"Гарантия, срок действия цен"_s);
    logo_ = Field(kept.logo);
    logo_->setPlaceholderText(u"встроенный логотип"_s);
    auto* browse = new QPushButton(u"&Выбрать..."_s);
    connect(browse, &QPushButton::clicked, this, &ShopDetailsDialog::chooseLogo);
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(logo_);
    logoRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(u"&Название:"_s, name_);
    form->addRow(u"&Адрес:"_s, address_);
    form->addRow(u"&Телефон:"_s, phone_);
    form->addRow(u"&БИН:"_s, bin_);
    form->addRow(u"&Примечание:"_s, note_);
    // A form row that holds a layout gets no buddy by itself, so the label is tied to the field by
    // hand for its Alt key to work.
    auto* logoLabel = new QLabel(u"&Логотип:"_s);
    logoLabel->setBuddy(logo_);
    form->addRow(logoLabel, logoRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(u"Сохранить"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"Отмена"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    setLayout(form);
}

void ShopDetailsDialog::chooseLogo() {
    // Starts in the folder of the present logo: "/shop/art/logo.png" opens "/shop/art".
    const QString folder = logo_->text().isEmpty() ? QString() : QFileInfo(logo_->text()).path();
    const QString path = QFileDialog::getOpenFileName(this, u"Логотип магазина"_s, folder,
                                                      u"Изображения (*.png *.jpg *.jpeg *.svg)"_s);
    if (!path.isEmpty())
        logo_->setText(path);
}

// The values are matched by position and must keep the order of the members of ShopDetails. The
// logo's path alone is trimmed here.
ShopDetails ShopDetailsDialog::entered() const {
    return {name_->text(), address_->text(),     phone_->text(),
            bin_->text(),  note_->toPlainText(), logo_->text().trimmed()};
}

// The save button arrives here although it is connected to QDialog::accept, because that slot is
// virtual.
void ShopDetailsDialog::accept() {
    const FileResult saved = SaveShopDetails(preferences_, entered(), logoFolder_);
    if (!saved) {
        QMessageBox::warning(
            this, Title,
            u"Реквизиты не сохранены: %1.\n\nОстались прежние реквизиты."_s.arg(saved.reason));
        // Returning without the base accept is what keeps the dialog open.
        return;
    }
    QDialog::accept();
}
