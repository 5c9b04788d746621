#pragma once

#include <QMainWindow>
#include <memory>

// The widgets of the main window without its code: a menu bar, a status bar
// with three panels, six frames, 126 line edits (a caption in every fourth),
// 3 drop-down lists, 3 check boxes, 5 tool buttons and a scroll bar, fixed at
// the same size, in the same style and font: the floor the benchmarks measure
// the program against.
std::unique_ptr<QMainWindow> MakeBareWindow();
