#pragma once

#include <filesystem>

namespace engine::platform {

/// The directory that holds the running executable, without a trailing separator; empty (and
/// logged at debug level) when the platform cannot say. Needs no SDL_Init.
std::filesystem::path ExecutableDirectory();

}  // namespace engine::platform
