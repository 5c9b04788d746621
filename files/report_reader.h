#pragma once

#include "price_sheet.h"

#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>
#include <variant>
#include <vector>

// Reading back the text reports that the save appends to a file: an index of
// the reports a file holds, and the texts of one report that the sheet can
// take back. Each report is read in UTF-8 when its bytes are valid UTF-8 with
// Cyrillic letters (a file an editor has converted), else in Windows-1251;
// lines may end with CR LF or LF alone.

// One report of a file, as the list of reports shows it.
struct ReportEntry {
    QString customer; // empty when the report has no configuration section
    QString date;
    Amount grandTotal;    // as written
    qint64 offset = 0;    // of its first byte in the file
    qint64 length = 0;    // in bytes, its end marker and the empty line after it included
    qint64 firstLine = 1; // the number of its first line in the file, from 1
    bool complete = true; // false for a report at the end of the file without "--END--"

    bool operator==(const ReportEntry&) const = default;
};

// Every report of a file, the newest (the last appended) first; or why there
// is none, in Russian. Text after the last "--END--" is listed as a report
// without its end marker when it holds the first line of a section; other
// text there, and blank lines between reports, belong to no report.
std::variant<std::vector<ReportEntry>, QString> IndexReports(QByteArrayView file);
std::variant<std::vector<ReportEntry>, QString> IndexReportFile(const QString& path);

// A line of a report that could not be read, by its number in the file.
struct ReportProblem {
    qint64 line = 0;
    QString reason; // in Russian

    bool operator==(const ReportProblem&) const = default;
};
// "строка 12: " and the reason.
QString ProblemText(const ReportProblem& problem);

struct ReportSections {
    bool configuration = false;
    bool assembled = false;
    bool quantity = false;

    bool operator==(const ReportSections&) const = default;
};

// What a report holds that the sheet can take back. A line that cannot be read
// adds a problem and gives nothing: its row stays empty here. Only a report
// without problems was read whole.
struct ReadReport {
    ReportSections sections;
    SheetHeader header;
    // The category, model and both price texts of each row read; which price
    // was typed is not in a report.
    std::array<std::optional<ComponentRow>, RowCount> rows;
    Amount grandTotal; // as written
    std::optional<int> quantity;
    std::vector<ReportProblem> problems;
};

// Reads the bytes of one report, whose first line has the number firstLine in
// its file. Never fails: what it cannot read is in the problems.
ReadReport ReadReportBytes(QByteArrayView report, qint64 firstLine = 1);

// The report of an entry of IndexReportFile, read from its file; or why the
// file cannot be read.
std::variant<ReadReport, QString> ReadReportFromFile(const QString& path, const ReportEntry& entry);

// The text of an entry's report, decoded as the reader decodes it; nothing when
// the file cannot be read.
std::optional<QString> ReportTextFromFile(const QString& path, const ReportEntry& entry);
