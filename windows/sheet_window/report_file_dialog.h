#pragma once

#include <QFileDialog>
#include <QString>

// The file dialog of the report commands, made afresh for every command so
// that it opens in the report folder with an empty file name; the path chosen,
// or empty.
QString AskReportFile(QWidget* parent, const QString& folder, QFileDialog::AcceptMode mode);
