#pragma once

#include <QString>

class QFileDialog;

// The path a save dialog chooses, empty when it is cancelled. A name typed
// without the suffix (".zelvan") gets it, and an existing file is replaced
// only when the operator agrees to it: the question names the file written,
// not the name typed; "Нет" opens the dialog again.
QString AskSavePath(QFileDialog& dialog, const QString& suffix);
