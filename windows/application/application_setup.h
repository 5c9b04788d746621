#pragma once

class QApplication;

// The program's look and language: the classic "Windows" style, the UI font,
// Qt's own Russian texts (message-box buttons, the file dialog) and what a
// screen reader is told of the fields.
void SetUpApplication(QApplication& application);
