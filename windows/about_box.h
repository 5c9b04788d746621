#pragma once

class QWidget;

// Shows the about box modally, centred over the main window's outer
// rectangle; it is built afresh at every opening and discarded on close.
void ShowAboutBox(QWidget* mainWindow);
