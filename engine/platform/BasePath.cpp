#include "engine/platform/BasePath.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace engine::platform {

std::filesystem::path ExecutableDirectory() {
    char* base = SDL_GetBasePath();
    if (base == nullptr) {
        spdlog::debug("SDL cannot say where the executable is: {}", SDL_GetError());
        return {};
    }
    std::filesystem::path path(base);
    SDL_free(base);
    // SDL ends the path with a separator; callers take its parent.
    return path.has_filename() ? path : path.parent_path();
}

}  // namespace engine::platform
