#pragma once

#include "price_sheet.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

class TextFit;

// A read-only number field that shows its whole text where it can: in a
// smaller face when the text does not fit, and, when it does not fit at the
// smallest either, its start and "…", with the whole text in the tool tip.
// Its text stays the sheet's, so a screen reader and a copy get it all.
class NumberField : public QLineEdit {
public:
    explicit NumberField(QWidget* parent);

    // The faces of the window's zoom; the field keeps the pointer.
    void setTextFit(const TextFit* fit);
    // The pixels the text has between the frame and Qt's own margins.
    qreal textWidth() const;
    // What the field draws: its text, or its start and "…".
    QString shownText() const { return elided_.isEmpty() ? text() : elided_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    QRect textRect() const;

    const TextFit* fit_ = nullptr;
    int face_ = -1;
    QString elided_;
};

// A price cell: read-only to typing, since key releases build its text, yet
// showing that the next key goes there: a caret after its text while it has
// the focus (a read-only QLineEdit draws none).
class PriceCell : public NumberField {
public:
    explicit PriceCell(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

// The number of computers: read-only, but in the keyboard order, where Up and
// "+" raise it and Down and "−" lower it.
class QuantityField : public QLineEdit {
    Q_OBJECT

public:
    explicit QuantityField(QWidget* parent);

signals:
    void stepped(int by);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A report option: a click toggles between unchecked and checked; the greyed
// state comes only from the settings file and gives way to checked.
class ReportOption : public QCheckBox {
public:
    ReportOption(const QString& text, QWidget* parent);

    CheckValue value() const;
    // Only a new value: a setCheckState repaints even without a change.
    void showValue(CheckValue value);

protected:
    void nextCheckState() override;
};

// A picture button that Return and Enter press as Space does, as a focused
// button does in Qt's dialogs and on Windows.
class CommandButton : public QToolButton {
public:
    explicit CommandButton(QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
