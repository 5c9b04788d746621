#pragma once

#include "report_reader.h"

#include <QObject>
#include <QString>

class QMenu;
class QWidget;
class SheetController;

// "Отчёты...": the reports of a report file listed, one of them read back
// into the sheet as an undoable step.
class ReportCommands : public QObject {
    Q_OBJECT

public:
    ReportCommands(SheetController& controller, QWidget* window, QString reportFolder);

    void addTo(QMenu* menu);
    void browse();

private:
    bool loadReport(const QString& path, const ReportEntry& entry);

    SheetController& controller_;
    QWidget* window_;
    QString reportFolder_;
};
