/*
 * Ties the sheet held by the controller to a configuration file on disk. Opening loads a sheet and
 * resets the controller with it; saving writes the controller's sheet and marks the undo stack
 * clean. No separate "changed" flag is kept: the controller's file path and the undo stack's clean
 * state together decide modified(), and through it the caption, the save question and whether a
 * recovery file is written. Refusals from loading and saving are shown to the user and returned as
 * false, with the controller left as it was.
 */
#include "configuration_commands.h"

#include "configuration_file.h"
#include "preferences.h"
#include "recovery_file.h"
#include "repricing_offer.h"
#include "save_file_dialog.h"
#include "sheet_controller.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

const QString Filter = u"Расчёты Zelvan (*.zelvan)"_s;
const QString OpenTitle = u"Открыть расчёт"_s;
const QString SaveTitle = u"Сохранить расчёт"_s;

void Tell(QWidget* parent, const QString& title, const QString& what, const QString& why) {
    // The two-argument arg() fills both places in one pass, so a "%2" inside a file path carried
    // by the first text is not taken for a placeholder.
    QMessageBox::warning(parent, title, u"%1\n\n%2"_s.arg(what, why));
}

QString Native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

ConfigurationCommands::ConfigurationCommands(SheetController& controller, Preferences& preferences,
                                             QWidget* window)
    : QObject(window), controller_(controller), window_(window), preferences_(preferences) {
    // The caption shows both the name and the modified mark, so it follows both signals: saving a
    // clean sheet under another name changes the path but not the clean state.
    connect(&controller_.undoStack(), &QUndoStack::cleanChanged, this,
            &ConfigurationCommands::captionChanged);
    connect(&controller_, &SheetController::filePathChanged, this,
            &ConfigurationCommands::captionChanged);
}

void ConfigurationCommands::addTo(QMenu* menu) {
    QAction* open = menu->addAction(u"Открыть &расчёт..."_s);
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &ConfigurationCommands::chooseAndOpen);
    QAction* save = menu->addAction(u"Со&хранить расчёт"_s);
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &ConfigurationCommands::save);
    QAction* saveAs = menu->addAction(u"Сохранить расчёт &как..."_s);
    saveAs->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    connect(saveAs, &QAction::triggered, this, &ConfigurationCommands::saveAs);
    recentMenu_ = menu->addMenu(u"&Недавние расчёты"_s);
    connect(recentMenu_, &QMenu::aboutToShow, this, &ConfigurationCommands::fillRecentMenu);
    // Keyboard users reach an empty submenu too; it says so.
    fillRecentMenu();
}

void ConfigurationCommands::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList recent = preferences_.recentConfigurations();
    for (int i = 0; i < recent.size(); ++i) {
        const QString& path = recent[i];
        // The number is filled in first and the file name last, so percent signs in the name stay
        // as they are. The first item reads "&1 name", which makes the digit its menu key.
        QAction* item =
            recentMenu_->addAction(u"&%1 %2"_s.arg(i + 1).arg(QFileInfo(path).fileName()));
        item->setToolTip(Native(path));
        item->setStatusTip(Native(path));
        item->setEnabled(QFileInfo(path).isFile());
        // The path is captured by value because the list it refers to is gone by the time the item
        // is triggered.
        connect(item, &QAction::triggered, this, [this, path] { open(path); });
    }
    if (recent.isEmpty())
        recentMenu_->addAction(u"(нет)"_s)->setEnabled(false);
}

QString ConfigurationCommands::askFileName(bool saving) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString& path = controller_.filePath();
    // Starts in the open file's folder, otherwise in the documents folder if it exists, otherwise
    // in the home folder.
    const QString folder = !path.isEmpty()                ? QFileInfo(path).path()
                           : QFileInfo(documents).isDir() ? documents
                                                          : QDir::homePath();
    QFileDialog dialog(window_, saving ? SaveTitle : OpenTitle, folder, Filter);
    if (saving) {
        if (!path.isEmpty())
            dialog.selectFile(QFileInfo(path).fileName());
        return AskSavePath(dialog, ConfigurationSuffix);
    }
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // An empty string stands for a cancelled dialog; the callers test for it and do nothing more.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void ConfigurationCommands::chooseAndOpen() {
    if (!keepChanges())
        return;
    if (const QString path = askFileName(false); !path.isEmpty())
        open(path);
}

bool ConfigurationCommands::open(const QString& path) {
    // A copy taken before the reset: the loader receives it along with the path, and its rate is
    // still needed afterwards, when the controller already holds the opened sheet, to offer
    // repricing against the rate used until now.
    const PriceSheet before = controller_.sheet();
    auto opened = LoadConfiguration(path, before);
    if (const auto* why = std::get_if<QString>(&opened)) {
        Tell(window_, OpenTitle, u"Не удалось открыть расчёт\n%1"_s.arg(Native(path)), *why);
        return false;
    }
    controller_.reset(std::get<PriceSheet>(opened), QFileInfo(path).absoluteFilePath());
    preferences_.addRecentConfiguration(controller_.filePath());
    OfferRepricing(window_, controller_, before.header.rate, name());
    return true;
}

bool ConfigurationCommands::save() {
    return controller_.filePath().isEmpty() ? saveAs() : saveTo(controller_.filePath());
}

bool ConfigurationCommands::saveAs() {
    const QString path = askFileName(true);
    return !path.isEmpty() && saveTo(path);
}

bool ConfigurationCommands::saveTo(const QString& path) {
    if (const FileResult saved = SaveConfiguration(path, controller_.sheet()); !saved) {
        Tell(window_, SaveTitle, u"Не удалось сохранить расчёт в файл\n%1"_s.arg(Native(path)),
             saved.reason);
        return false;
    }
    // Reached only after a successful write, so a failed save keeps the old path, recent list and
    // unsaved state. The path is stored as absolute, and the recent list takes it from the
    // controller in that same form.
    controller_.setFilePath(QFileInfo(path).absoluteFilePath());
    preferences_.addRecentConfiguration(controller_.filePath());
    controller_.undoStack().setClean();
    return true;
}

bool ConfigurationCommands::keepChanges() {
    if (!modified())
        return true;
    QMessageBox box(QMessageBox::Question, SaveTitle, u"Сохранить изменения в «%1»?"_s.arg(name()),
                    QMessageBox::NoButton, window_);
    QPushButton* saveButton = box.addButton(u"Сохранить"_s, QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(u"&Не сохранять"_s, QMessageBox::DestructiveRole);
    box.addButton(u"Отмена"_s, QMessageBox::RejectRole);
    box.setDefaultButton(saveButton);
    box.exec();
    // The question appears only when a file path is set, so save() writes straight to that file
    // without asking for a name. If the write fails the result is false, and the caller must not
    // go on to replace the sheet.
    if (box.clickedButton() == saveButton)
        return save();
    return box.clickedButton() == discard;
}

void ConfigurationCommands::keepChangesForNextStart() {
    // The path is stored beside the sheet because offerRecovery() names the file in its question
    // and reopens the sheet under that path.
    if (modified())
        SaveRecovery(RecoveryFilePath(), {controller_.sheet(), controller_.filePath()});
}

void ConfigurationCommands::offerRecovery() {
    for (const QString& recoveryPath : PendingRecoveryFiles()) {
        const std::optional<Recovery> recovery = LoadRecovery(recoveryPath, controller_.sheet());
        if (!recovery) {
            // A recovery file that cannot be loaded is deleted, so it is not tried again at the
            // next start.
            QFile::remove(recoveryPath);
            continue;
        }
        const std::optional<bool> restore = askRestore(recovery->configurationPath);
        // Changes restored from an earlier file are not replaced unasked.
        if (!restore || (*restore && !keepChanges()))
            return;
        // Both early returns come before this, so an unanswered offer, or a cancelled save
        // question, leaves this file and the remaining ones on disk.
        QFile::remove(recoveryPath);
        if (*restore) {
            // After a reset the stack could count as clean although the configuration file lacks
            // these changes. resetClean() drops the clean mark, so modified() stays true until a
            // save sets it again.
            controller_.reset(recovery->sheet, recovery->configurationPath);
            // The restored changes are still unsaved.
            controller_.undoStack().resetClean();
        }
    }
}

// Nothing when the offer went unanswered: the program is ending.
std::optional<bool> ConfigurationCommands::askRestore(const QString& configurationPath) {
    const QString fileName = QFileInfo(configurationPath).completeBaseName();
    QMessageBox box(QMessageBox::Question, OpenTitle,
                    u"Когда программа завершалась в прошлый раз, изменения в «%1» не были "
                    u"сохранены. Восстановить их?"_s.arg(fileName),
                    QMessageBox::NoButton, window_);
    QPushButton* restore = box.addButton(u"Восстановить"_s, QMessageBox::AcceptRole);
    box.addButton(u"Не восстанавливать"_s, QMessageBox::RejectRole);
    box.setDefaultButton(restore);
    box.exec();
    // Escape and the close button press "Не восстанавливать"; only an event
    // loop ended from outside leaves no button clicked.
    if (!box.clickedButton())
        return std::nullopt;
    return box.clickedButton() == restore;
}

bool ConfigurationCommands::modified() const {
    // A sheet that belongs to no file never counts as modified, however much was edited: it brings
    // up no save question and leaves no recovery file.
    return !controller_.filePath().isEmpty() && !controller_.undoStack().isClean();
}

QString ConfigurationCommands::name() const {
    // Drops only the last suffix: "office.v2.ext" gives "office.v2". With no file open the result
    // is empty.
    return QFileInfo(controller_.filePath()).completeBaseName();
}

QString ConfigurationCommands::caption() const {
    if (controller_.filePath().isEmpty())
        return u" Zelvan " ZELVAN_VERSION " "_s;
    return u" Zelvan " ZELVAN_VERSION " — %1%2 "_s.arg(name(), modified() ? u"*"_s : QString());
}
