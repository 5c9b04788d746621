#pragma once

class QWidget;

// What a screen reader is told of the main window where Qt's own account
// misleads it.
namespace SheetAccessibility {

// Once per program, before a window is built. Qt tells a read-only line edit
// as editable and read-only at once: the price cells and the number of
// computers, which the operator changes by keys, are told as editable, and
// every other read-only field (a computed one, a caption) as read-only.
void Install();

// The frame's fields as a screen reader walks them: row by row, left to
// right, the way Tab takes them, though a focused field is raised above its
// neighbours (Qt lists a widget's children in their stacking order).
void ReadRowByRow(QWidget* frame);

// Once the window is built: Qt makes a widget's account at the widget's first
// event, before it is what it becomes (read-only, a price cell, a frame read
// row by row), and keeps it. The fields and frames under root are told anew.
void Renew(QWidget* root);

} // namespace SheetAccessibility
