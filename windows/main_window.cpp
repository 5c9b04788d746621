#include "main_window.h"

#include "about_box.h"
#include "cell_widgets.h"
#include "external_programs.h"
#include "key_entry.h"
#include "key_mapping.h"
#include "main_layout.h"
#include "print_sheet.h"
#include "program_folder.h"
#include "report_file.h"
#include "settings_file.h"
#include "status_hints.h"
#include "title_animation.h"
#include "totals.h"
#include "ui_font.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScrollBar>
#include <QSessionManager>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QToolButton>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QColor readOnlyText(0x80, 0x80, 0x80);

constexpr std::array<CheckValue PriceSheet::*, 3> checkFields{
    &PriceSheet::ChkComp, &PriceSheet::ChkSbor, &PriceSheet::ChkKol};

Qt::CheckState ToCheckState(CheckValue value) {
    switch (value) {
    case CheckValue::Unchecked:
        return Qt::Unchecked;
    case CheckValue::Checked:
        return Qt::Checked;
    case CheckValue::Greyed:
        return Qt::PartiallyChecked;
    }
    return Qt::Unchecked;
}

CheckValue ToCheckValue(Qt::CheckState state) {
    switch (state) {
    case Qt::Unchecked:
        return CheckValue::Unchecked;
    case Qt::Checked:
        return CheckValue::Checked;
    case Qt::PartiallyChecked:
        return CheckValue::Greyed;
    }
    return CheckValue::Unchecked;
}

void ShowText(QLineEdit* field, const QString& text) {
    if (field->text() != text) {
        field->setText(text);
    }
}

// The fields carry the names of the sheet, "Text1(5)", for tests and tools.
QString FieldName(const char* array, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1StringView(array)).arg(index);
}

QLineEdit* AddField(QWidget* frame, TwipsRect rect, bool readOnly, Qt::Alignment alignment) {
    auto* field = new QLineEdit(frame);
    field->setGeometry(ToPixels(rect));
    field->setReadOnly(readOnly);
    field->setAlignment(alignment | Qt::AlignVCenter);
    return field;
}

void MakeGrey(QWidget* field) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, readOnlyText);
    field->setPalette(palette);
}

QLineEdit* AddGreyField(QWidget* frame, TwipsRect rect, Qt::Alignment alignment = Qt::AlignLeft) {
    QLineEdit* field = AddField(frame, rect, true, alignment);
    MakeGrey(field);
    return field;
}

void Tell(QWidget* parent, const QString& title, const QString& what, const QString& why) {
    QMessageBox::warning(parent, title, u"%1\n\n%2"_s.arg(what, why));
}

bool AskExit(QWidget* parent) {
    QMessageBox question(QMessageBox::NoIcon, u"Выход из программы"_s,
                         u"Действительно хотите выйти из программы?"_s,
                         QMessageBox::Ok | QMessageBox::Cancel, parent);
    return question.exec() == QMessageBox::Ok;
}

} // namespace

Zelvan200::Zelvan200(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    sheet_.programFolder = programFolder;
    Initialise(sheet_);

    setWindowTitle(u" Zelvan 2.00 "_s);
    setWindowIcon(QIcon(u":/icons/zelvan.xpm"_s));
    buildMenus();
    buildFrames();
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(Pixels(MainLayout::StatusBarHeight));
    auto* hints = new StatusHints(statusBar(), this);
    for (QToolButton* button : buttons_) {
        hints->addButton(button);
    }
    hints->addClearingArea(centralWidget());
    hints->addClearingArea(button(MainLayout::Button::Command1)->parentWidget());
    new TitleAnimation(this);
    loadSettings();
    showSheet();

    setFixedSize(sizeHint());
    move(ToPixels(MainLayout::Window).topLeft());
    connect(qApp, &QGuiApplication::commitDataRequest, this, &Zelvan200::commitData);
}

void Zelvan200::buildMenus() {
    QMenu* file = menuBar()->addMenu(u"Файл"_s);
    connect(file->addAction(u"Открыть"_s), &QAction::triggered, this, &Zelvan200::openReport);
    connect(file->addAction(u"Сохранить"_s), &QAction::triggered, this, &Zelvan200::saveReport);
    file->addSeparator();
    connect(file->addAction(u"Печать"_s), &QAction::triggered, this, &Zelvan200::printSheet);
    file->addSeparator();
    connect(file->addAction(u"Выход"_s), &QAction::triggered, this, &QWidget::close);

    cmdDate_ = menuBar()->addMenu(u"Сервис"_s)->addAction(u"Вставка даты"_s);
    cmdDate_->setObjectName(u"cmdDate"_s);
    cmdDate_->setCheckable(true);
    connect(cmdDate_, &QAction::toggled, this, [this](bool checked) { sheet_.cmdDate = checked; });

    QMenu* help = menuBar()->addMenu(u"?"_s);
    connect(help->addAction(u"О программе..."_s), &QAction::triggered, this, &Zelvan200::showAbout);
}

void Zelvan200::buildFrames() {
    using namespace MainLayout;
    auto* background = new QWidget(this);
    const QRect client = ToPixels(Window);
    background->setFixedSize(client.width(), client.height() - Pixels(StatusBarHeight));
    setCentralWidget(background);

    std::array<QGroupBox*, Frames.size()> frames{};
    for (const FrameRow& row : Frames) {
        auto* frame = new QGroupBox(QString::fromUtf16(row.caption), background);
        frame->setGeometry(ToPixels(row.rect));
        frame->setObjectName(QLatin1StringView(row.name));
        frames[static_cast<std::size_t>(row.frame)] = frame;
    }
    const auto frame = [&frames](Frame f) { return frames[static_cast<std::size_t>(f)]; };

    buildSheet(frame(Frame::Sheet));
    buildButtons(frame(Frame::Buttons));
    for (std::size_t i = 0; i < Checks.size(); ++i) {
        auto* check = new ReportOption(QString::fromUtf16(Checks[i].caption), frame(Frame::Save));
        check->setGeometry(ToPixels(Checks[i].rect));
        check->setObjectName(QLatin1StringView(Checks[i].name));
        connect(check, &QCheckBox::stateChanged, this, [this, i](int state) {
            sheet_.*checkFields[i] = ToCheckValue(static_cast<Qt::CheckState>(state));
        });
        checks_[i] = check;
    }
    for (int i = 1; i < static_cast<int>(text2_.size()); ++i) {
        text2_[i] = AddGreyField(frame(Frame::Computer), Text2Rect(i));
        text2_[i]->setObjectName(FieldName("Text2", i));
    }
    buildQuantity(frame(Frame::Quantity));
    for (std::size_t i = 0; i < text4_.size(); ++i) {
        text4_[i] = AddGreyField(frame(Frame::Sum), MainLayout::Text4[i], Qt::AlignRight);
        text4_[i]->setObjectName(FieldName("Text4", static_cast<int>(i)));
    }
}

void Zelvan200::buildSheet(QWidget* frame) {
    for (int i = 0; i < static_cast<int>(text1_.size()); ++i) {
        const bool free = i == 1 || i == 3 || i == 5;
        const Qt::Alignment alignment = i == 4 || i == 5   ? Qt::AlignHCenter
                                        : i == 7 || i == 8 ? Qt::AlignRight
                                                           : Qt::AlignLeft;
        text1_[i] = AddField(frame, MainLayout::Text1Rect(i), !free, alignment);
        text1_[i]->setObjectName(FieldName("Text1", i));
        if (free) {
            connect(text1_[i], &QLineEdit::textEdited, this,
                    [this, i](const QString& text) { sheet_.Text1[i] = text; });
        } else {
            MakeGrey(text1_[i]);
        }
    }
    for (int cell = 0; cell < CellCount; ++cell) {
        combo2_[cell] = buildCell(cell, frame);
        combo2_[cell]->setGeometry(ToPixels(MainLayout::Combo2Rect(cell)));
        combo2_[cell]->setObjectName(FieldName("Combo2", cell));
        combo2_[cell]->installEventFilter(this);
    }
}

QWidget* Zelvan200::buildCell(int cell, QWidget* frame) {
    switch (EditingOf(cell)) {
    case CellEditing::Choice: {
        auto* list = new QComboBox(frame);
        // "Матричный принтер" is 8 pixels wider than the field beside the
        // arrow; a slightly tighter spacing shows every choice whole.
        QFont font = UiFont();
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.6);
        list->setFont(font);
        for (const QString& choice : ListChoices(cell)) {
            list->addItem(choice);
        }
        connect(list, &QComboBox::activated, this,
                [this, cell](int position) { SelectChoice(sheet_, cell, position); });
        return list;
    }
    case CellEditing::Free: {
        auto* field = new QLineEdit(frame);
        connect(field, &QLineEdit::textEdited, this,
                [this, cell](const QString& text) { SetCellText(sheet_, cell, text); });
        return field;
    }
    case CellEditing::Fixed: {
        auto* field = new QLineEdit(frame);
        field->setReadOnly(true);
        MakeGrey(field);
        return field;
    }
    case CellEditing::KeyEntry:
        break;
    }
    return new PriceCell(frame); // CellEditing::KeyEntry
}

void Zelvan200::buildButtons(QWidget* frame) {
    using MainLayout::Button;
    for (const MainLayout::ButtonRow& row : MainLayout::Buttons) {
        auto* created = new QToolButton(frame);
        created->setGeometry(ToPixels(row.rect));
        created->setObjectName(QLatin1StringView(row.name));
        created->setIcon(QIcon(QString::fromLatin1(row.icon)));
        created->setIconSize({32, 32});
        created->setToolTip(QString::fromUtf16(row.toolTip));
        buttons_[static_cast<std::size_t>(row.button)] = created;
    }
    // The clear command acts on the press of any mouse button, not on a click.
    button(Button::Command1)->installEventFilter(this);
    connect(button(Button::Calc), &QToolButton::clicked, this, [] { StartCalculator(); });
    connect(button(Button::Command3), &QToolButton::clicked, this, &Zelvan200::printSheet);
    connect(button(Button::Command4), &QToolButton::clicked, this, &Zelvan200::saveReport);
    connect(button(Button::Exit1), &QToolButton::clicked, this, &QWidget::close);
}

void Zelvan200::buildQuantity(QWidget* frame) {
    // Read-only, but in black: the number of computers is the frame's one figure.
    text3_ = AddField(frame, MainLayout::Text3, true, Qt::AlignHCenter);
    text3_->setObjectName(u"Text3"_s);
    text3_->setFont(UiFont(12, true));
    // The upper arrow lowers a scroll bar's value; the quantity is its
    // negative so that the upper arrow raises it.
    vscroll1_ = new QScrollBar(Qt::Vertical, frame);
    vscroll1_->setGeometry(ToPixels(MainLayout::VScroll1));
    vscroll1_->setObjectName(u"VScroll1"_s);
    vscroll1_->setRange(-99, -1);
    vscroll1_->setValue(-sheet_.VScroll1);
    connect(vscroll1_, &QScrollBar::valueChanged, this, [this](int value) {
        ChangeQuantity(sheet_, -value);
        showSheet();
    });
}

void Zelvan200::loadSettings() {
    if (LoadSettings(sheet_) == SettingsLoad::TooLarge) {
        QMessageBox message(QMessageBox::NoIcon, u"Внимание ! ! !"_s,
                            u"Файл ZELVAN.INI слишком большой."_s, QMessageBox::Ok);
        message.exec();
        DeleteSettingsFile(sheet_);
    }
}

void Zelvan200::showSheet() {
    for (int cell = 0; cell < CellCount; ++cell) {
        if (auto* field = qobject_cast<QLineEdit*>(combo2_[cell])) {
            ShowText(field, sheet_.Combo2[cell]);
        } else if (auto* list = qobject_cast<QComboBox*>(combo2_[cell]);
                   list->currentText() != sheet_.Combo2[cell]) {
            list->setCurrentIndex(list->findText(sheet_.Combo2[cell], Qt::MatchExactly));
        }
    }
    for (std::size_t i = 0; i < text1_.size(); ++i) {
        ShowText(text1_[i], sheet_.Text1[i]);
    }
    for (std::size_t i = 1; i < text2_.size(); ++i) {
        ShowText(text2_[i], sheet_.Text2[i]);
    }
    ShowText(text3_, sheet_.Text3);
    for (std::size_t i = 0; i < text4_.size(); ++i) {
        ShowText(text4_[i], sheet_.Text4[i]);
    }
    if (vscroll1_->value() != -sheet_.VScroll1) {
        const QSignalBlocker quiet(vscroll1_);
        vscroll1_->setValue(-sheet_.VScroll1);
    }
    for (std::size_t i = 0; i < checks_.size(); ++i) {
        // Like setText, setCheckState repaints even without a change.
        if (const Qt::CheckState state = ToCheckState(sheet_.*checkFields[i]);
            checks_[i]->checkState() != state) {
            checks_[i]->setCheckState(state);
        }
    }
    cmdDate_->setChecked(sheet_.cmdDate);
}

bool Zelvan200::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto cell = std::ranges::find(combo2_, watched);
        // A held key edits once, when it is let go.
        if (cell != combo2_.end() && !key->isAutoRepeat()) {
            cellKeyReleased(static_cast<int>(cell - combo2_.begin()), VirtualKeyCode(*key));
        }
    } else if (event->type() == QEvent::MouseButtonPress &&
               watched == button(MainLayout::Button::Command1)) {
        ClearSheet(sheet_);
        showSheet();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Zelvan200::cellKeyReleased(int cell, int keyCode) {
    const KeyOutcome outcome = Combo2KeyUp(sheet_, cell, keyCode);
    if (outcome.focus) {
        combo2_[*outcome.focus]->setFocus(Qt::OtherFocusReason);
    }
    if (outcome.edited) {
        showSheet();
    }
}

void Zelvan200::printSheet() {
    ShowPrintSheet(this, sheet_);
}

void Zelvan200::showAbout() {
    ShowAboutBox(this);
}

void Zelvan200::saveReport() {
    const QString path = askFileName(QFileDialog::AcceptSave);
    if (path.isEmpty()) {
        return;
    }
    if (const FileResult saved = SaveReport(path, sheet_); !saved) {
        Tell(this, u"Сохранение данных"_s,
             u"Не удалось сохранить отчёт в файл\n%1"_s.arg(QDir::toNativeSeparators(path)),
             saved.reason);
    }
}

void Zelvan200::openReport() {
    if (const QString path = askFileName(QFileDialog::AcceptOpen); !path.isEmpty()) {
        StartEditor(path);
    }
}

// Made afresh for every command, so it opens in the program folder (where
// that takes files) with an empty file name.
QString Zelvan200::askFileName(QFileDialog::AcceptMode mode) {
    QFileDialog comDlg(this);
    comDlg.setDirectory(ReportFolder(sheet_.programFolder));
    comDlg.setNameFilters({u"Текстовый документ (*.txt)"_s, u" Список (*.lst)"_s});
    comDlg.setAcceptMode(mode);
    comDlg.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    // A save appends to the file it is given, so choosing an existing file
    // needs no warning about replacing it.
    comDlg.setOption(QFileDialog::DontConfirmOverwrite);
    if (comDlg.exec() != QDialog::Accepted) {
        return {};
    }
    return comDlg.selectedFiles().value(0);
}

void Zelvan200::closeEvent(QCloseEvent* event) {
    if (closeAgreed_ || confirmClose(true)) {
        event->accept();
    } else {
        event->ignore();
    }
}

// The log-out asks the same question where the session lets the program ask.
void Zelvan200::commitData(QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();
    closeAgreed_ = confirmClose(mayAsk);
    if (!closeAgreed_) {
        manager.cancel();
    }
    if (mayAsk) {
        manager.release();
    }
}

// The settings are written at every close request, before the question, so a
// cancelled close has written them too.
bool Zelvan200::confirmClose(bool mayAsk) {
    if (const FileResult saved = SaveSettings(sheet_); !saved && mayAsk) {
        Tell(this, u"Сохранение настроек"_s,
             u"Не удалось записать файл настроек\n%1"_s.arg(
                 QDir::toNativeSeparators(SettingsFilePath(sheet_.programFolder))),
             saved.reason);
    }
    return !mayAsk || AskExit(this);
}
