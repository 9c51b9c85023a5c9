#pragma once

#include <filesystem>
#include <string_view>

namespace engine::platform {

/// The per-user directory where the game keeps its data (settings, saves), created if missing.
/// Asks SDL (no SDL_Init needed); if SDL cannot say, falls back to `FallbackPreferencePath` from
/// the environment. Empty (and logged) when no directory can be found or created.
std::filesystem::path PreferencePath(std::string_view org, std::string_view app);

/// The directory the XDG conventions give for the app: $XDG_DATA_HOME/<org>/<app> when
/// XDG_DATA_HOME is an absolute path, else <home>/.local/share/<org>/<app> (an empty `org` is left
/// out, matching SDL's layout so both paths agree). Empty when neither base is usable. Pure: the
/// caller supplies the environment values (null when unset); nothing is created.
std::filesystem::path FallbackPreferencePath(std::string_view org, std::string_view app,
                                             const char* xdgDataHome, const char* home);

}  // namespace engine::platform
