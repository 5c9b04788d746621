#pragma once

#include <QCheckBox>
#include <QLineEdit>

// A price cell: read-only to typing, since key releases build its text, yet
// showing that the next key goes there: a caret after its text while it has
// the focus (a read-only QLineEdit draws none).
class PriceCell : public QLineEdit {
public:
    explicit PriceCell(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// A report option: a click toggles between unchecked and checked; the greyed
// state comes only from the settings file and gives way to checked.
class ReportOption : public QCheckBox {
public:
    ReportOption(const QString& text, QWidget* parent);

protected:
    void nextCheckState() override;
};
