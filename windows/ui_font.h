#pragma once

#include <QFont>

// The program's face: PT Sans, which fits the Cyrillic captions in their
// fields where the wider default sans fonts cut them; the system sans font
// where PT Sans is missing.
QFont UiFont(qreal pointSize = 8.25, bool bold = false);
