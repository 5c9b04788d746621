/*
 * Asks whether a quote just brought back should be repriced at the rate in use before it. It has
 * to run after the sheet is replaced: the controller then holds the quote's rate, and the earlier
 * one comes in as previousRate.
 */
#include "repricing_offer.h"

#include "sheet_controller.h"

#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

void OfferRepricing(QWidget* parent, SheetController& controller, const QString& previousRate,
                    const QString& name) {
    const QString rate = controller.sheet().header.rate;
    if (rate == previousRate)
        return;
    QMessageBox box(QMessageBox::Question, u"Курс"_s,
                    u"«%1» рассчитан по курсу %2, а до этого действовал курс %3."_s.arg(
                        name, rate.trimmed(), previousRate.trimmed()),
                    QMessageBox::NoButton, parent);
    QPushButton* reprice =
        box.addButton(u"Пересчитать по текущему курсу"_s, QMessageBox::AcceptRole);
    box.addButton(u"Оставить курс расчёта"_s, QMessageBox::RejectRole);
    box.setDefaultButton(reprice);
    box.exec();
    // Escape counts as the reject button, so the quote's own rate stays.
    if (box.clickedButton() == reprice)
        controller.reprice(previousRate);
}
