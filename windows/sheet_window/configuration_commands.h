#pragma once

#include <QObject>
#include <QString>
#include <optional>

class Preferences;
class QMenu;
class QWidget;
class SheetController;

// The configuration files of the "Файл" menu: open, save, save as, the recent
// ones; the open file's name, whether the sheet has changed since, and the
// question that keeps those changes.
class ConfigurationCommands : public QObject {
    Q_OBJECT

public:
    // The recent files are kept in the preferences.
    ConfigurationCommands(SheetController& controller, Preferences& preferences, QWidget* window);

    // The file's items, appended to the menu.
    void addTo(QMenu* menu);

    // Opens a file into the sheet (the command line's file too); false when
    // it is refused or kept out by the save question.
    bool open(const QString& path);
    bool save();
    bool saveAs();

    // The save question when an open configuration has unsaved changes:
    // false for "Отмена", or when the chosen save failed.
    bool keepChanges();

    // A close that may not ask keeps unsaved changes of an open file in the
    // recovery file, which the next start offers back.
    void keepChangesForNextStart();
    // Offers the changes each earlier instance kept, one after another. A
    // file goes once its offer is answered; one whose offer the program's end
    // interrupts stays for the next start, and so do the rest.
    void offerRecovery();

    // " Zelvan 2.00 " with nothing open, " Zelvan 2.00 — NAME* " otherwise.
    QString caption() const;

signals:
    void captionChanged();

private:
    void chooseAndOpen();
    std::optional<bool> askRestore(const QString& configurationPath);
    bool saveTo(const QString& path);
    void fillRecentMenu();
    QString askFileName(bool saving);
    bool modified() const;
    QString name() const;

    SheetController& controller_;
    QWidget* window_;
    Preferences& preferences_;
    QMenu* recentMenu_ = nullptr;
};
