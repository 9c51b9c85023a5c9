#pragma once

#include "app/CommandLine.h"

namespace tervane::app {

/// Runs the game with the parsed options until it quits; returns the process exit code.
int RunProgram(const LaunchOptions& options);

}  // namespace tervane::app
