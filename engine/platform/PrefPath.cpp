/*
 * Finds the per-user data directory by trying sources in turn: SDL, then XDG_DATA_HOME, then the
 * home directory from HOME or the password database. The choice of fallback path is kept apart
 * from reading the environment and creating the directory, which PreferencePath does around it.
 */
#include "engine/platform/PrefPath.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine::platform {
namespace {

// HOME may be unset for a service or a stripped environment; the password database still knows.
std::string HomeFromPasswordDatabase() {
    // sysconf returns -1 when the system sets no limit, hence the fixed size for that case.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error to getpwuid_r: it returns 0 and leaves found null. The
    // strings of the entry live in buffer, so pw_dir is copied into the returned string before
    // buffer goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir) {
        return {};
    }
    return found->pw_dir;
}

}  // namespace

std::filesystem::path FallbackPreferencePath(std::string_view org, std::string_view app,
                                             const char* xdgDataHome, const char* home) {
    if (app.empty()) {
        return {};
    }
    std::filesystem::path base;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome && xdgDataHome[0] == '/') {
        base = xdgDataHome;
    } else if (home && home[0] == '/') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        return {};
    }
    // With home "/home/u" and app "game", an empty org gives "/home/u/.local/share/game".
    if (!org.empty()) {
        base /= org;
    }
    return base / app;
}

std::filesystem::path PreferencePath(std::string_view org, std::string_view app) {
    // A string_view need not end in a null character, which SDL's C interface requires.
    const std::string orgText(org);
    const std::string appText(app);
    if (char* sdlPath = SDL_GetPrefPath(orgText.empty() ? nullptr : orgText.c_str(), appText.c_str())) {
        std::filesystem::path path(sdlPath);
        SDL_free(sdlPath);
        // SDL ends the path with a separator; callers join file names onto it.
        return path.has_filename() ? path : path.parent_path();
    }
    spdlog::warn("SDL cannot give the data directory of '{}' ({}); using the XDG location", appText,
                 SDL_GetError());

    const char* home = std::getenv("HOME");
    // Declared outside the block because home points into it until the fallback call below. If the
    // lookup fails it is empty, and the fallback turns it down as not absolute.
    std::string passwordHome;
    if (!home || home[0] != '/') {
        passwordHome = HomeFromPasswordDatabase();
        home = passwordHome.c_str();
    }
    std::filesystem::path path = FallbackPreferencePath(org, app, std::getenv("XDG_DATA_HOME"), home);
    if (path.empty()) {
        spdlog::error("no data directory for '{}': neither XDG_DATA_HOME nor a home directory is known",
                      appText);
        return {};
    }
    std::error_code error;
    // A directory that already exists is not an error here.
    std::filesystem::create_directories(path, error);
    if (error) {
        spdlog::error("cannot create the data directory '{}': {}", path.string(), error.message());
        return {};
    }
    return path;
}

}  // namespace engine::platform
