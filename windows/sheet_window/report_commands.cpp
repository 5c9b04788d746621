/*
 * Leads the operator from the menu to a report read back into the sheet. browse asks for a file,
 * indexes it, lets one entry be picked and hands that entry to loadReport, which reads it in full,
 * asks about lines that could not be read, replaces the sheet and then offers repricing. The sheet
 * stays untouched until the questions before the replacement are settled. A failed read arrives as
 * a QString in a variant and ends the command with a message box.
 */
#include "report_commands.h"

#include "report_browser.h"
#include "report_file_dialog.h"
#include "report_sheet.h"
#include "repricing_offer.h"
#include "sheet_controller.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QString Title = u"Отчёты"_s;
constexpr int ProblemsShown = 8;

// A report read only in part is loaded only when the operator agrees, after
// seeing which lines were left out.
bool AgreeToPartialReport(QWidget* parent, const std::vector<ReportProblem>& problems) {
    QStringList lines;
    for (std::size_t i = 0; i < problems.size() && i < ProblemsShown; ++i)
        lines << ProblemText(problems[i]);
    // With 11 problems, eight are listed and this line reports the other 3; with exactly eight it
    // is left out.
    if (problems.size() > ProblemsShown)
        lines << u"и ещё строк: %1"_s.arg(problems.size() - ProblemsShown);
    QMessageBox box(QMessageBox::Warning, Title, u"Часть отчёта прочитать не удалось."_s,
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setInformativeText(lines.join(u'\n') + u"\n\nЗагрузить в лист то, что прочитано?"_s);
    box.button(QMessageBox::Yes)->setText(u"Загрузить"_s);
    box.button(QMessageBox::No)->setText(u"Не загружать"_s);
    // Enter pressed without reading declines the load.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

// The window is the QObject parent and so deletes this object; the controller is held by reference
// and must outlive it.
ReportCommands::ReportCommands(SheetController& controller, QWidget* window, QString reportFolder)
    : QObject(window), controller_(controller), window_(window),
      reportFolder_(std::move(reportFolder)) {}

void ReportCommands::addTo(QMenu* menu) {
    QAction* browse = menu->addAction(u"О&тчёты..."_s);
    browse->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(browse, &QAction::triggered, this, &ReportCommands::browse);
}

void ReportCommands::browse() {
    const QString path = AskReportFile(window_, reportFolder_, QFileDialog::AcceptOpen);
    if (path.isEmpty())
        return;
    auto index = IndexReportFile(path);
    if (const auto* why = std::get_if<QString>(&index)) {
        QMessageBox::warning(window_, Title,
                             u"Не удалось прочитать отчёты из файла\n%1\n\n%2"_s.arg(
                                 QDir::toNativeSeparators(path), *why));
        return;
    }
    ReportBrowser browser(path, std::get<std::vector<ReportEntry>>(std::move(index)), window_);
    if (browser.exec() != QDialog::Accepted)
        return;
    if (const std::optional<ReportEntry> entry = browser.chosen())
        loadReport(path, *entry);
}

// True once the sheet has been replaced, whatever the operator then answers about the rate; false
// leaves the sheet as it was.
bool ReportCommands::loadReport(const QString& path, const ReportEntry& entry) {
    auto read = ReadReportFromFile(path, entry);
    if (const auto* why = std::get_if<QString>(&read)) {
        QMessageBox::warning(window_, Title, u"Не удалось прочитать отчёт\n\n%1"_s.arg(*why));
        return false;
    }
    const ReadReport& report = std::get<ReadReport>(read);
    if (!report.problems.empty() && !AgreeToPartialReport(window_, report.problems))
        return false;
    // Copied before replace, since afterwards the controller's sheet carries the report's header
    // and the earlier rate could not be read from it.
    const QString previousRate = controller_.sheet().header.rate;
    controller_.replace(SheetOfReport(report, controller_.sheet()), u"загрузку отчёта"_s);
    const QString name = report.header.customer.isEmpty()
                             ? u"Отчёт"_s
                             : u"Отчёт для %1"_s.arg(report.header.customer);
    OfferRepricing(window_, controller_, previousRate, name);
    return true;
}
