#pragma once

#include "app/CommandLine.h"

#include <filesystem>
#include <vector>

namespace engine {
class GameView;
}

namespace tervane::app {

/// Gives the view the UI font and atlas found under the asset roots, so that it draws the forms;
/// logs the reason and keeps drawing only the 3D frame when they cannot be read.
void EnableUi(engine::GameView& view, const std::vector<std::filesystem::path>& roots);

/// Runs the game with the parsed options until it quits; returns the process exit code.
int RunProgram(const LaunchOptions& options);

}  // namespace tervane::app
