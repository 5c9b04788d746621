#pragma once

#include <QLineEdit>

// The exchange rate's field. Typing takes the Russian decimal comma as the
// point the number rules read, refuses letters and stops at 20 characters;
// the rate the sheet holds (one loaded from the settings file too) is shown as
// it stands, and a longer one may be shortened.
class RateField : public QLineEdit {
public:
    static constexpr int MaxTypedLength = 20;

    explicit RateField(QWidget* parent);

    void showRate(const QString& rate);

private:
    class Typing;
    bool showing_ = false;
};
