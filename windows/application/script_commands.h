#pragma once

#include "command_line.h"

// Runs a command for scripts, without a window (--import-prices, --export),
// and returns its exit code.
int RunScriptCommand(int& argc, char** argv, const CommandLine& command);
