#include "rate_field.h"

#include <QValidator>
#include <algorithm>

class RateField::Typing : public QValidator {
public:
    explicit Typing(RateField* field) : QValidator(field), field_(field) {
        connect(field, &QLineEdit::textChanged, this,
                [this](const QString& text) { shown_ = text; });
    }

    State validate(QString& input, int& /*position*/) const override {
        if (field_->showing_)
            return Acceptable;
        // An edit adds no letter and no character past the limit; what a
        // loaded rate holds beyond that may still be deleted.
        if (Letters(input) > Letters(shown_))
            return Invalid;
        if (input.size() > MaxTypedLength && input.size() > shown_.size())
            return Invalid;
        input.replace(u',', u'.');
        return Acceptable;
    }

private:
    static qsizetype Letters(const QString& text) {
        return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
    }

    const RateField* field_;
    QString shown_; // the text before the edit
};

RateField::RateField(QWidget* parent) : QLineEdit(parent) {
    setValidator(new Typing(this));
}

void RateField::showRate(const QString& rate) {
    // A setText repaints even when the text is the same.
    if (text() == rate)
        return;
    showing_ = true;
    setText(rate);
    showing_ = false;
}
