#pragma once

#include <QString>

class QWidget;
class SheetController;

// A quote brought back (a configuration opened, a report loaded) keeps the
// rate it was made at; where that differs from the rate in use before, the
// operator may have every typed price entered again at the rate in use.
void OfferRepricing(QWidget* parent, SheetController& controller, const QString& previousRate,
                    const QString& name);
