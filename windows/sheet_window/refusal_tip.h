#pragma once

class QString;
class QWidget;

// Tells beside a field why a key in it was refused: a tool tip at the field
// and the system's beep, so that typing goes on without a dialog to close.
void TellRefusal(QWidget* field, const QString& why);
// The next key is typed: what was told of the last refused one no longer holds.
void HideRefusal();
