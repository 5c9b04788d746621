#pragma once

#include "twips.h"

class QWidget;

// Shows the about box modally, centred over the main window's outer
// rectangle, at the main window's zoom; it is built afresh at every opening
// and discarded on close.
void ShowAboutBox(QWidget* mainWindow, int zoom = NormalZoom);
