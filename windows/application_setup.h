#pragma once

class QApplication;

// The program's look and language: the classic "Windows" style, the UI font
// and Qt's own Russian texts (message-box buttons, the file dialog).
void SetUpApplication(QApplication& application);
