#pragma once

#include <optional>

// The commands for scripts that run without a window (--import-prices,
// --export): their exit code, or nothing when the arguments ask for none.
std::optional<int> RunScriptCommand(int& argc, char** argv);
