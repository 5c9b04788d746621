#pragma once

#include "report_reader.h"

#include <QDialog>
#include <optional>
#include <vector>

class QPlainTextEdit;
class QTreeWidget;

// The reports a report file holds, newest first, with the chosen one's text;
// "Загрузить в лист" closes it with that report chosen.
class ReportBrowser : public QDialog {
    Q_OBJECT

public:
    ReportBrowser(const QString& path, std::vector<ReportEntry> entries, QWidget* parent);

    std::optional<ReportEntry> chosen() const;

private:
    void showChosen();

    QString path_;
    std::vector<ReportEntry> entries_;
    QTreeWidget* list_;
    QPlainTextEdit* text_;
};
