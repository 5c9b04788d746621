#pragma once

#include "file_result.h"
#include "price_sheet.h"

#include <QByteArray>
#include <QString>

// The text report: the sections chosen by ChkComp, ChkSbor and ChkKol and the
// end marker, appended to the operator's file in Windows-1251 with CR LF.

QString PadWithDots(const QString& text, int width);

QByteArray SaveComplect(const PriceSheet& sheet); // configuration section
QByteArray SaveComp(const PriceSheet& sheet);     // assembled computer
QByteArray SaveObsh(const PriceSheet& sheet);     // quantity
QByteArray ComposeReport(const PriceSheet& sheet); // chosen sections + "--END--"

// Appends one report in a single write; on failure the file is left exactly as
// it was (removed if this save created it).
FileResult SaveReport(const QString& path, const PriceSheet& sheet);
