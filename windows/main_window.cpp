/*
 * Builds the main window and leads its menu items and buttons to the commands behind them. The
 * sheet is held by controller_, which the view, the undo actions and the configuration commands
 * share, and from which printing and saving read. The constructor makes the view and the
 * configuration commands first, then the menus and frames that use them, and only then loads the
 * settings and shows the sheet. Closing by command and logging out both go through confirmClose,
 * which writes the settings before it asks anything.
 */
#include "main_window.h"

#include "about_box.h"
#include "configuration_commands.h"
#include "external_programs.h"
#include "print_sheet.h"
#include "program_folder.h"
#include "report_file.h"
#include "settings_file.h"
#include "sheet_view.h"
#include "status_hints.h"
#include "title_animation.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QMenuBar>
#include <QMessageBox>
#include <QSessionManager>
#include <QStatusBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Both texts go in with one arg call, so a "%2" inside a file name in the first is not taken for a
// place to fill.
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

// CustomizeWindowHint leaves only the title bar parts named here, so the window has no minimize or
// maximize button.
MainWindow::MainWindow(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      programFolder_(programFolder), settingsPath_(SettingsFilePath(programFolder)) {
    setWindowTitle(u" Zelvan 2.00 "_s);
    setWindowIcon(QIcon(u":/icons/zelvan.xpm"_s));
    // Both objects must exist before buildMenus and buildFrames, which call them.
    view_ = new SheetView(controller_, this);
    configurations_ = new ConfigurationCommands(controller_, this);
    // The caption starts afresh, and the animation turns it from there.
    connect(configurations_, &ConfigurationCommands::captionChanged, this,
            [this] { setWindowTitle(configurations_->caption()); });
    buildMenus();
    buildFrames();
    statusBar()->setSizeGripEnabled(false);
    statusBar()->setFixedHeight(Pixels(MainLayout::StatusBarHeight));
    // Comes after buildFrames, which fills buttons_ and sets the central widget.
    auto* hints = new StatusHints(statusBar(), this);
    for (QToolButton* button : buttons_) {
        hints->addButton(button);
    }
    hints->addClearingArea(centralWidget());
    hints->addClearingArea(button(MainLayout::Button::Clear)->parentWidget());
    new TitleAnimation(this);
    // The controller gets its first sheet here, before showAll puts it into the fields.
    loadSettings();
    view_->showAll();
    // A new field ends the typing of the last one: its next edit is a new undo step.
    connect(qApp, &QApplication::focusChanged, &controller_, &SheetController::endTyping);

    // The size follows from the fixed background, the menu bar and the fixed status bar, so it is
    // taken once these are built.
    setFixedSize(sizeHint());
    move(ToPixels(MainLayout::Window).topLeft());
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
}

void MainWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(u"Файл"_s);
    connect(file->addAction(u"Открыть"_s), &QAction::triggered, this, &MainWindow::openReport);
    connect(file->addAction(u"Сохранить"_s), &QAction::triggered, this, &MainWindow::saveReport);
    file->addSeparator();
    configurations_->addTo(file);
    file->addSeparator();
    connect(file->addAction(u"Печать"_s), &QAction::triggered, this, &MainWindow::printSheet);
    file->addSeparator();
    // Goes through close() rather than quitting, so that closeEvent can save and ask.
    connect(file->addAction(u"Выход"_s), &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(u"Правка"_s);
    // The undo stack enables and disables these two actions itself, as there are steps to undo or
    // redo.
    QAction* undo = controller_.undoStack().createUndoAction(edit, u"Отменить"_s);
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = controller_.undoStack().createRedoAction(edit, u"Повторить"_s);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Creating the actions with the menu as parent does not put them into it; this does.
    edit->addActions({undo, redo});

    QAction* insertDate = menuBar()->addMenu(u"Сервис"_s)->addAction(u"Вставка даты"_s);
    insertDate->setObjectName(u"insertDate"_s);
    insertDate->setCheckable(true);
    view_->bindInsertDate(insertDate);

    QMenu* help = menuBar()->addMenu(u"?"_s);
    connect(help->addAction(u"О программе..."_s), &QAction::triggered, this,
            &MainWindow::showAbout);
}

void MainWindow::buildFrames() {
    using namespace MainLayout;
    auto* background = new QWidget(this);
    const QRect client = ToPixels(Window);
    // Window counts the status bar in: 7455 less 255 leaves 7200 twips, and the lowest frames end
    // at 7155.
    background->setFixedSize(client.width(), client.height() - Pixels(StatusBarHeight));
    setCentralWidget(background);

    std::array<QGroupBox*, Frames.size()> frames{};
    for (const FrameRow& row : Frames) {
        auto* frame = new QGroupBox(QString::fromUtf16(row.caption), background);
        frame->setGeometry(ToPixels(row.rect));
        frame->setObjectName(QLatin1StringView(row.name));
        // Stored by the enum's value, so the rows of Frames may stand in any order, but each frame
        // needs a row or its pointer stays null.
        frames[static_cast<std::size_t>(row.frame)] = frame;
    }
    const auto frame = [&frames](Frame f) { return frames[static_cast<std::size_t>(f)]; };

    view_->buildSheet(frame(Frame::Sheet));
    buildButtons(frame(Frame::Buttons));
    view_->buildSide(frame(Frame::Save), frame(Frame::Computer), frame(Frame::Quantity),
                     frame(Frame::Sum));
}

void MainWindow::buildButtons(QWidget* frame) {
    using MainLayout::Button;
    for (const MainLayout::ButtonRow& row : MainLayout::Buttons) {
        auto* created = new QToolButton(frame);
        created->setGeometry(ToPixels(row.rect));
        created->setObjectName(QLatin1StringView(row.name));
        created->setIcon(QIcon(QString::fromLatin1(row.icon)));
        created->setIconSize({32, 32});
        created->setToolTip(QString::fromUtf16(row.toolTip));
        // Stored by the enum's value too; button() and the status hints rely on every place being
        // filled.
        buttons_[static_cast<std::size_t>(row.button)] = created;
    }
    // The clear command acts on the press of any mouse button, not on a click.
    button(Button::Clear)->installEventFilter(this);
    connect(button(Button::Calculator), &QToolButton::clicked, this, [] { StartCalculator(); });
    connect(button(Button::Print), &QToolButton::clicked, this, &MainWindow::printSheet);
    connect(button(Button::Save), &QToolButton::clicked, this, &MainWindow::saveReport);
    connect(button(Button::Exit), &QToolButton::clicked, this, &QWidget::close);
}

// Starts from StartSheet and hands the controller whatever sheet results. Of the load results only
// a file that is too large is told to the operator; it is then deleted, so the next start does not
// meet it again.
void MainWindow::loadSettings() {
    PriceSheet start = StartSheet();
    if (LoadSettings(settingsPath_, start, QDate::currentDate()) == SettingsLoad::TooLarge) {
        QMessageBox message(QMessageBox::NoIcon, u"Внимание ! ! !"_s,
                            u"Файл ZELVAN.INI слишком большой."_s, QMessageBox::Ok);
        message.exec();
        DeleteSettingsFile(settingsPath_);
    }
    controller_.reset(start);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The second press of a double click arrives as another event type and does not clear again.
    // The event is still passed on, so the button also handles its press.
    if (event->type() == QEvent::MouseButtonPress && watched == button(MainLayout::Button::Clear)) {
        clearSheet();
    }
    return QMainWindow::eventFilter(watched, event);
}

// A cleared sheet is no longer the open file's: it must never overwrite it.
void MainWindow::clearSheet() {
    controller_.clear(QDate::currentDate());
    configurations_->forgetFile();
}

bool MainWindow::openConfiguration(const QString& path) {
    return configurations_->open(path);
}

void MainWindow::printSheet() {
    ShowPrintSheet(this, controller_.sheet());
}

void MainWindow::showAbout() {
    ShowAboutBox(this);
}

void MainWindow::saveReport() {
    // An empty path means that the dialog was cancelled, and nothing is written.
    const QString path = askFileName(QFileDialog::AcceptSave);
    if (path.isEmpty()) {
        return;
    }
    if (const FileResult saved = SaveReport(path, controller_.sheet()); !saved) {
        Tell(this, u"Сохранение данных"_s,
             u"Не удалось сохранить отчёт в файл\n%1"_s.arg(QDir::toNativeSeparators(path)),
             saved.reason);
    }
}

// The chosen report goes to an external editor; the sheet in the window is not changed by it.
void MainWindow::openReport() {
    if (const QString path = askFileName(QFileDialog::AcceptOpen); !path.isEmpty()) {
        StartEditor(path);
    }
}

// Made afresh for every command, so it opens in the program folder (where
// that takes files) with an empty file name.
QString MainWindow::askFileName(QFileDialog::AcceptMode mode) {
    QFileDialog dialog(this);
    dialog.setDirectory(ReportFolder(programFolder_));
    dialog.setNameFilters({u"Текстовый документ (*.txt)"_s, u" Список (*.lst)"_s});
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                       : QFileDialog::ExistingFile);
    // A save appends to the file it is given, so choosing an existing file
    // needs no warning about replacing it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    // value(0) gives an empty string for an empty list, which callers take as a cancelled dialog.
    return dialog.selectedFiles().value(0);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Once the log-out has been agreed to in commitData, the close that follows does not ask
    // again.
    if (closeAgreed_ || confirmClose(true)) {
        event->accept();
    } else {
        event->ignore();
    }
}

// The log-out asks the same question where the session lets the program ask.
void MainWindow::commitData(QSessionManager& manager) {
    const bool mayAsk = manager.allowsInteraction();
    // Where the session allows no questions, confirmClose saves the settings and agrees, so the
    // log-out is cancelled only by the operator's answer.
    closeAgreed_ = confirmClose(mayAsk);
    if (!closeAgreed_) {
        manager.cancel();
    }
    if (mayAsk) {
        // Given back only after the questions are done, since the session manager lets one program
        // at a time talk to the user.
        manager.release();
    }
}

// The settings are written at every close request, before the questions, so
// a cancelled close has written them too.
bool MainWindow::confirmClose(bool mayAsk) {
    // A failed save is told when questions are allowed, but does not stop the closing.
    if (const FileResult saved = SaveSettings(settingsPath_, controller_.sheet());
        !saved && mayAsk) {
        Tell(
            this, u"Сохранение настроек"_s,
            u"Не удалось записать файл настроек\n%1"_s.arg(QDir::toNativeSeparators(settingsPath_)),
            saved.reason);
    }
    // The order matters: if keepChanges refuses, the exit question is not shown. Without
    // permission to ask, both are skipped and the close goes ahead.
    return !mayAsk || (configurations_->keepChanges() && AskExit(this));
}
