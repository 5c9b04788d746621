#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// An XLSX book read back apart from the writer under test: its archive
// through libzip, its parts with QXmlStreamReader. Only what the writer puts
// in: shared strings and numbers in the first sheet, with their styles.

struct XlsxCell {
    QString text; // a string's text, or the number as the file holds it
    bool isNumber = false;
    QString numberFormat; // the format code, built-in ones spelt out
    bool bold = false;

    bool operator==(const XlsxCell&) const = default;
};

struct XlsxContents {
    QString error; // why the book could not be read; empty when it was
    QStringList entries;
    QStringList sheetNames;
    QMap<QString, XlsxCell> cells;   // by reference, "B5"
    QMap<int, double> widths;        // by column, from 0
    QMap<QString, QByteArray> media; // the pictures, by entry name
};

XlsxContents ReadXlsx(const QString& path);

// One part of the book as the archive holds it ("xl/worksheets/sheet1.xml");
// empty where there is none.
QByteArray ReadXlsxPart(const QString& path, const QString& part);
