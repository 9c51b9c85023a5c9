/*
 * Gives the fuzz targets a silent logger, an input splitter, a property check and one game per
 * process. The first SharedGame call makes a scratch directory, registers its removal and starts
 * the game there; later calls return the same object. The directory's path sits in a
 * function-local static, which the exit handler reads.
 */
#include "tests/fuzz/FuzzSupport.h"

#include "app/GameStartup.h"

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace tervane::fuzz {
namespace {

std::filesystem::path& ScratchDirectory() {
    static std::filesystem::path directory;
    return directory;
}

void RemoveScratchDirectory() {
    // An exception leaving an exit handler would terminate the process, so a failed removal is
    // dropped here.
    std::error_code ignored;
    if (!ScratchDirectory().empty()) {
        std::filesystem::remove_all(ScratchDirectory(), ignored);
    }
}

}  // namespace

void QuietLogs() {
    auto logger = std::make_shared<spdlog::logger>("fuzz", std::make_shared<spdlog::sinks::null_sink_mt>());
    logger->set_level(spdlog::level::trace);
    spdlog::set_default_logger(std::move(logger));
}

bool SplitFirstLine(std::string_view input, std::string_view& firstLine, std::string_view& rest) {
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos) {
        return false;
    }
    // "DRLevel\n1" gives "DRLevel" and "1". Both are views into the input, and a false return
    // leaves them as they were.
    firstLine = input.substr(0, newline);
    rest = input.substr(newline + 1);
    return true;
}

void Require(bool holds, std::string_view what) {
    if (!holds) {
        // A string_view need not end in a NUL, so the length goes along as the precision.
        std::fprintf(stderr, "property violated: %.*s\n", static_cast<int>(what.size()), what.data());
        std::abort();
    }
}

GameStartup& SharedGame() {
    static GameStartup* game = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tervane-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so pattern holds the real directory name afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        ScratchDirectory() = pattern;
        // Registered after the static path is built: exit work runs in reverse order, so the path
        // still exists when the handler reads it.
        std::atexit(RemoveScratchDirectory);
        StartupOptions options;
        options.headless = true;
        options.dataDirectory = ScratchDirectory();
        options.assetRoots = DefaultAssetRoots();
        options.preferredLocales = {"en_US"};
        options.readAssetsOnWorkerThread = false;
        return new GameStartup(options);
    }();
    return *game;
}

}  // namespace tervane::fuzz
