// libFuzzer target: the report index and reader over arbitrary file bytes.
// Neither may crash or hang; every report listed lies inside the file, after
// the next newer one, and what is read from it stays within what it holds.
#include "report_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Require(bool condition) {
    if (!condition)
        std::abort();
}

void CheckRead(const ReadReport& report, qint64 firstLine, QByteArrayView bytes) {
    // A missing line is reported where it should be: after the last one.
    const qint64 lineCount = bytes.count('\n') + (bytes.endsWith('\n') ? 0 : 1);
    const qint64 lastLine = firstLine + lineCount;
    for (const ReportProblem& problem : report.problems)
        Require(problem.line >= firstLine && problem.line <= lastLine && !problem.reason.isEmpty());
    if (report.quantity)
        Require(*report.quantity >= MinQuantity && *report.quantity <= MaxQuantity &&
                report.sections.quantity);
    const bool anyRow = std::any_of(report.rows.begin(), report.rows.end(),
                                    [](const auto& row) { return row.has_value(); });
    Require(!anyRow || report.sections.configuration);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView file(data, qsizetype(size));
    CheckRead(ReadReportBytes(file), 1, file);

    const auto index = IndexReports(file);
    const auto* entries = std::get_if<std::vector<ReportEntry>>(&index);
    if (!entries) {
        Require(!std::get<QString>(index).isEmpty());
        return 0;
    }
    Require(!entries->empty());
    // Newest first: each entry ends where, or before, the newer one begins.
    qint64 newerOffset = file.size();
    for (const ReportEntry& entry : *entries) {
        Require(entry.offset >= 0 && entry.length > 0 && entry.firstLine >= 1);
        Require(entry.offset + entry.length <= newerOffset);
        Require(entry.complete || entry.offset + entry.length == file.size());
        const QByteArrayView bytes = file.sliced(entry.offset, entry.length);
        Require(entry.firstLine == file.first(entry.offset).count('\n') + 1);
        CheckRead(ReadReportBytes(bytes, entry.firstLine), entry.firstLine, bytes);
        newerOffset = entry.offset;
    }
    return 0;
}
