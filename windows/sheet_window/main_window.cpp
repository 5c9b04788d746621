#include "main_window.h"

#include "about_box.h"
#include "cell_widgets.h"
#include "centring.h"
#include "classic_style.h"
#include "configuration_commands.h"
#include "external_programs.h"
#include "price_import_dialog.h"
#include "price_lists_window.h"
#include "print_sheet.h"
#include "program_folder.h"
#include "quote_commands.h"
#include "report_commands.h"
#include "report_file.h"
#include "report_file_dialog.h"
#include "settings_file.h"
#include "sheet_accessibility.h"
#include "sheet_view.h"
#include "status_hints.h"
#include "title_animation.h"
#include "zoom.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSessionManager>
#include <QStatusBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

void Tell(QWidget* parent, const QString& title, const QString& what, const QString& why) {
    QMessageBox::warning(parent, title, u"%1\n\n%2"_s.arg(what, why));
}

// Room for a window manager's title bar and borders until the real ones are
// known, in the screen's own pixels: the window manager draws them unscaled.
constexpr QMargins UnknownFrame{4, 32, 4, 4};
constexpr int ButtonPicturePixels = 32;

QString Tried(const QStringList& programs) {
    return u"Ни одна из этих программ не найдена или не запускается: %1. Установите одну из "
           u"них."_s.arg(programs.join(u", "_s));
}

// The keys that press a focused button.
bool IsPressKey(const QKeyEvent& key) {
    return key.key() == Qt::Key_Space || key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
}

// The platform's keys for a standard command, and ours where it has none (the
// Windows scheme, which Qt also takes without a desktop, leaves Quit to Alt+F4).
QList<QKeySequence> KeysOf(QKeySequence::StandardKey command, const QKeySequence& ours) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(command);
    if (!keys.contains(ours))
        keys << ours;
    return keys;
}

QScreen* ScreenAt(QPoint point) {
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

bool AskExit(QWidget* parent) {
    QMessageBox question(QMessageBox::NoIcon, u"Выход из программы"_s,
                         u"Действительно хотите выйти из программы?"_s,
                         QMessageBox::Ok | QMessageBox::Cancel, parent);
    return question.exec() == QMessageBox::Ok;
}

} // namespace

MainWindow::MainWindow(const QString& programFolder, QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      programFolder_(programFolder), settingsPath_(SettingsFilePath(programFolder)) {
    setWindowIcon(QIcon(u":/icons/zelvan.xpm"_s));
    // Built at the remembered zoom; made smaller below where the screen is too small.
    layout_.setZoom(ValidZoom(preferences_.zoom().value_or(NormalZoom)));
    preferences_.onFirstFailedSave([this] {
        Tell(this, u"Настройки пользователя"_s,
             u"Файл %1 не записан: нет места на диске или нет права записи."_s.arg(
                 QDir::toNativeSeparators(preferences_.fileName())),
             u"Масштаб и список последних файлов действуют до выхода из программы."_s);
    });
    setFont(ZoomedFont({}, zoom()));
    view_ = new SheetView(controller_, layout_, this);
    configurations_ = new ConfigurationCommands(controller_, preferences_, this);
    connect(configurations_, &ConfigurationCommands::captionChanged, this,
            &MainWindow::showCaption);
    showCaption();
    buildMenus();
    buildFrames();
    // Qt made the fields' accessible accounts while they were being built.
    SheetAccessibility::Renew(background_);
    view_->completeModels(prices_, pricesPath_);
    // A field paints all of itself, so a changed one is painted alone, without
    // the frame beneath it: half the widgets a key repaints.
    for (QLineEdit* field : findChildren<QLineEdit*>()) {
        field->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    hints_ = new StatusHints(statusBar(), this);
    for (QToolButton* button : buttons_) {
        hints_->addButton(button);
    }
    hints_->addClearingArea(centralWidget());
    hints_->addClearingArea(button(MainLayout::Button::Clear)->parentWidget());
    new TitleAnimation(this);
    loadSettings();
    view_->showAll();
    // A new field ends the typing of the last one: its next edit is a new undo step.
    connect(qApp, &QApplication::focusChanged, &controller_, &SheetController::endTyping);
    chainTabOrder();

    const QPoint place = ToPixels(MainLayout::Window).topLeft();
    const QScreen* screen = ScreenAt(place);
    applyZoom(FittingZoom(zoom(), screen->availableGeometry(),
                          [this, screen](int zoom) { return outerSizeAt(zoom, *screen); }));
    placeOnScreen(place);
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
}

// Every command has its mnemonic (the letter after "&"), the frequent ones a
// shortcut too, which the menus show.
void MainWindow::buildMenus() {
    auto* quote = new QuoteCommands(controller_, preferences_, this, {PaintQuotePdf, PrintQuote});
    QMenu* file = menuBar()->addMenu(u"&Файл"_s);
    connect(file->addAction(u"&Открыть"_s), &QAction::triggered, this, &MainWindow::openReport);
    connect(file->addAction(u"&Сохранить"_s), &QAction::triggered, this, &MainWindow::saveReport);
    file->addSeparator();
    configurations_->addTo(file);
    (new ReportCommands(controller_, this, ReportFolder(programFolder_)))->addTo(file);
    quote->addExportTo(file);
    file->addSeparator();
    QAction* print = file->addAction(u"&Печать"_s);
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &MainWindow::printSheet);
    quote->addPrintingTo(file);
    file->addSeparator();
    QAction* exit = file->addAction(u"&Выход"_s);
    exit->setShortcuts(KeysOf(QKeySequence::Quit, QKeySequence(Qt::CTRL | Qt::Key_Q)));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(u"&Правка"_s);
    QAction* undo = controller_.undoStack().createUndoAction(edit, u"&Отменить"_s);
    undo->setShortcut(QKeySequence::Undo);
    QAction* redo = controller_.undoStack().createRedoAction(edit, u"&Повторить"_s);
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    edit->addActions({undo, redo});
    quote->addCopyTo(edit);
    QAction* clear = edit->addAction(u"О&чистить"_s);
    clear->setShortcut(QKeySequence::New);
    connect(clear, &QAction::triggered, this, &MainWindow::clearSheet);

    buildViewMenu(menuBar()->addMenu(u"&Вид"_s));

    QMenu* prices = menuBar()->addMenu(u"П&райс-листы"_s);
    connect(prices->addAction(u"&Импорт..."_s), &QAction::triggered, this,
            &MainWindow::importPrices);
    connect(prices->addAction(u"&Прайс-листы..."_s), &QAction::triggered, this,
            &MainWindow::showPriceLists);

    QMenu* service = menuBar()->addMenu(u"&Сервис"_s);
    QAction* insertDate = service->addAction(u"Вставка &даты"_s);
    insertDate->setObjectName(u"insertDate"_s);
    insertDate->setCheckable(true);
    view_->bindInsertDate(insertDate);
    connect(service->addAction(u"&Калькулятор"_s), &QAction::triggered, this,
            &MainWindow::startCalculator);
    quote->addShopDetailsTo(service);

    QMenu* help = menuBar()->addMenu(u"&?"_s);
    QAction* about = help->addAction(u"&О программе..."_s);
    about->setShortcut(QKeySequence(Qt::Key_F1));
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);
}

void MainWindow::buildViewMenu(QMenu* view) {
    QMenu* scale = view->addMenu(u"&Масштаб"_s);
    QAction* larger = scale->addAction(u"&Увеличить"_s);
    // Ctrl+= too: "+" is the shifted "=" on most keyboards.
    larger->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(larger, &QAction::triggered, this, [this] { zoomTo(ZoomedIn(zoom())); });
    QAction* smaller = scale->addAction(u"У&меньшить"_s);
    smaller->setShortcut(QKeySequence::ZoomOut);
    connect(smaller, &QAction::triggered, this, [this] { zoomTo(ZoomedOut(zoom())); });
    QAction* normal = scale->addAction(u"&Обычный размер"_s);
    normal->setObjectName(u"zoomNormal"_s);
    normal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    connect(normal, &QAction::triggered, this, [this] { zoomTo(NormalZoom); });
    scale->addSeparator();
    zoomSteps_ = new QActionGroup(this);
    for (const int step : ZoomSteps) {
        QAction* item = scale->addAction(u"%1\u00a0%"_s.arg(step));
        item->setObjectName(u"zoom%1"_s.arg(step));
        item->setCheckable(true);
        item->setData(step);
        zoomSteps_->addAction(item);
        connect(item, &QAction::triggered, this, [this, step] { zoomTo(step); });
    }
}

void MainWindow::buildFrames() {
    using namespace MainLayout;
    background_ = new QWidget(this);
    setCentralWidget(background_);

    std::array<QGroupBox*, Frames.size()> frames{};
    for (const FrameRow& row : Frames) {
        auto* frame = new QGroupBox(QString::fromUtf16(row.caption), background_);
        layout_.place(frame, row.rect);
        frame->setObjectName(QLatin1StringView(row.name));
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
        auto* created = new CommandButton(frame);
        layout_.place(created, row.rect);
        created->setObjectName(QLatin1StringView(row.name));
        layout_.setIcon(created, QString::fromLatin1(row.icon), ButtonPicturePixels);
        created->setToolTip(QString::fromUtf16(row.toolTip));
        created->setAccessibleName(created->toolTip());
        buttons_[static_cast<std::size_t>(row.button)] = created;
    }
    // The clear command acts on the press of any mouse button, not on a
    // click, and on the press of a key that presses a button.
    button(Button::Clear)->installEventFilter(this);
    connect(button(Button::Calculator), &QToolButton::clicked, this, &MainWindow::startCalculator);
    connect(button(Button::Print), &QToolButton::clicked, this, &MainWindow::printSheet);
    connect(button(Button::Save), &QToolButton::clicked, this, &MainWindow::saveReport);
    connect(button(Button::Exit), &QToolButton::clicked, this, &QWidget::close);
}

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

// The sheet row by row, the command buttons, then the side frames top to bottom.
void MainWindow::chainTabOrder() {
    QList<QWidget*> order = view_->sheetOrder();
    for (QToolButton* each : buttons_)
        order << each;
    order << view_->sideOrder();
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::zoomTo(int zoom) {
    zoom = ValidZoom(zoom);
    if (zoom == this->zoom())
        return;
    applyZoom(zoom);
    preferences_.setZoom(zoom);
    placeOnScreen(pos());
}

// Every size comes from the twips tables at the zoom, the faces included, so
// that the window is drawn afresh at its new size and stays sharp.
void MainWindow::applyZoom(int zoom) {
    const QFont face = ZoomedFont({}, zoom);
    setFont(face);
    ClassicStyle::setZoom(this, zoom);
    // Menus are windows of their own, which take no face from the window.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>())
        menu->setFont(face);
    layout_.setZoom(zoom);
    view_->setZoom(zoom);
    hints_->setZoom(zoom);
    const QRect client = ToPixels(MainLayout::Window, zoom);
    background_->setFixedSize(client.width(),
                              client.height() - Pixels(MainLayout::StatusBarHeight, zoom));
    for (QAction* step : zoomSteps_->actions())
        step->setChecked(step->data().toInt() == zoom);
    setFixedSize(sizeHint());
}

QSize MainWindow::outerSizeAt(int zoom, const QScreen& screen) const {
    const QRect client = ToPixels(MainLayout::Window, zoom);
    // The menu bar's height follows its face; its margins are the style's.
    const int menuMargins = menuBar()->sizeHint().height() - QFontMetrics(font()).height();
    const int menu = QFontMetrics(ZoomedFont({}, zoom)).height() + menuMargins;
    return QSize(client.width(), client.height() + menu) + decorationSize(screen);
}

// The window manager's frame once the window is shown; until then, room for
// one on that screen, in the window's pixels.
QSize MainWindow::decorationSize(const QScreen& screen) const {
    if (isVisible())
        return frameGeometry().size() - size();
    return QSize(0, 0).grownBy(UnknownFrame / screen.devicePixelRatio());
}

// At the wanted place where the whole window fits the screen there, else
// centred on the screen.
void MainWindow::placeOnScreen(QPoint wanted) {
    const QScreen* screen = ScreenAt(wanted);
    move(OpeningPosition(wanted, size() + decorationSize(*screen), screen->availableGeometry()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == button(MainLayout::Button::Clear)) {
        if (event->type() == QEvent::MouseButtonPress) {
            clearSheet();
        } else if (event->type() == QEvent::KeyPress &&
                   IsPressKey(*static_cast<QKeyEvent*>(event))) {
            if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
                clearSheet();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// The next customer's quote starts at the customer's name.
void MainWindow::clearSheet() {
    controller_.clear(QDate::currentDate());
    view_->focusCustomer();
}

// The caption starts afresh, and the animation turns it from there; a screen
// reader reads it whole, as it stands before it turns.
void MainWindow::showCaption() {
    const QString caption = configurations_->caption();
    setWindowTitle(caption);
    setAccessibleName(caption.trimmed());
}

bool MainWindow::openConfiguration(const QString& path) {
    return configurations_->open(path);
}

void MainWindow::importPrices() {
    PriceImportDialog dialog(prices_, this);
    dialog.exec();
}

void MainWindow::showPriceLists() {
    PriceListsWindow lists(prices_, this);
    lists.exec();
}

void MainWindow::printSheet() {
    ShowPrintSheet(this, controller_.sheet(), zoom(), preferences_.shopDetails());
}

void MainWindow::showAbout() {
    ShowAboutBox(this, zoom());
}

void MainWindow::startCalculator() {
    if (!StartCalculator()) {
        Tell(this, u"Запуск калькулятора"_s, u"Не удалось запустить калькулятор."_s,
             Tried(CalculatorNames()));
    }
}

void MainWindow::saveReport() {
    const QString path = AskReportFile(this, ReportFolder(programFolder_), QFileDialog::AcceptSave);
    if (path.isEmpty()) {
        return;
    }
    if (const FileResult saved = SaveReport(path, controller_.sheet()); !saved) {
        Tell(this, u"Сохранение данных"_s,
             u"Не удалось сохранить отчёт в файл\n%1"_s.arg(QDir::toNativeSeparators(path)),
             saved.reason);
    }
}

void MainWindow::openReport() {
    const QString path = AskReportFile(this, ReportFolder(programFolder_), QFileDialog::AcceptOpen);
    if (!path.isEmpty() && !StartEditor(path)) {
        Tell(this, u"Открыть"_s,
             u"Не удалось открыть отчёт\n%1\nв текстовом редакторе."_s.arg(
                 QDir::toNativeSeparators(path)),
             Tried(EditorNames()) + u" Программа, которую система открывает для текстовых "
                                    u"файлов, тоже не открылась."_s);
    }
}

// Any close ends what the session's last save request agreed to; only the
// close that its quit makes goes without the question.
void MainWindow::closeEvent(QCloseEvent* event) {
    delete std::exchange(sessionQuitWatch_, nullptr);
    const bool agreed = std::exchange(closeAgreed_, false);
    event->setAccepted(confirmClose(!agreed));
}

// The log-out asks the same question where the session lets the program ask.
// Qt reports a log-out and a checkpoint alike, and a log-out the session
// cancels not at all: only the session's end shows, as the quit that closes
// the windows. So the answer holds for the close that quit makes and no other.
void MainWindow::commitData(QSessionManager& manager) {
    // Marks the quit before Qt closes the windows for it.
    class QuitWatch : public QObject {
    public:
        QuitWatch(MainWindow* window, bool asked)
            : QObject(window), window_(window), asked_(asked) {}
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (watched == qApp && event->type() == QEvent::Quit) {
                // Changes nobody could be asked about wait for the next start.
                if (!asked_)
                    window_->configurations_->keepChangesForNextStart();
                window_->closeAgreed_ = true;
            }
            return false;
        }

    private:
        MainWindow* window_;
        bool asked_;
    };

    delete std::exchange(sessionQuitWatch_, nullptr);
    const bool mayAsk = manager.allowsInteraction();
    if (!confirmClose(mayAsk)) {
        // Not released: Qt then ends the interaction with the cancel.
        manager.cancel();
        return;
    }
    sessionQuitWatch_ = new QuitWatch(this, mayAsk);
    qApp->installEventFilter(sessionQuitWatch_);
}

void MainWindow::start(const QString& configuration) {
    // A signal may have ended the program before the start or during the offer.
    if (closeAgreed_)
        return;
    configurations_->offerRecovery();
    if (!closeAgreed_ && !configuration.isEmpty() && configurations_->keepChanges())
        openConfiguration(configuration);
}

void MainWindow::endOnSignal() {
    if (std::exchange(closeAgreed_, true))
        return;
    confirmClose(false);
    configurations_->keepChangesForNextStart();
    QCoreApplication::exit(0);
}

// The settings are written at every close request, before the questions, so
// a cancelled close has written them too.
bool MainWindow::confirmClose(bool mayAsk) {
    if (const FileResult saved = SaveSettings(settingsPath_, controller_.sheet());
        !saved && mayAsk) {
        Tell(
            this, u"Сохранение настроек"_s,
            u"Не удалось записать файл настроек\n%1"_s.arg(QDir::toNativeSeparators(settingsPath_)),
            saved.reason);
    }
    return !mayAsk || (configurations_->keepChanges() && AskExit(this));
}
