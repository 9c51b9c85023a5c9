#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace tervane::app {

/// Everything the command line can ask of a run. Defaults are a normal windowed start.
struct LaunchOptions {
    bool headless = false;             ///< no window, no audio device
    std::string dataDir;               ///< per-user data directory; empty: the platform's
    std::string assetsDir;             ///< assets root; empty: the build's or the install's
    std::optional<uint64_t> seed;      ///< seed of the game's random source; empty: from the clock
    std::string language;              ///< overrides the device language when set
    std::optional<int64_t> maxFrames;  ///< quit cleanly after this many frames
    std::string logLevel = "info";     ///< trace, debug, info, warn, error, critical, off
    double fps = 60.0;                 ///< headless frame rate (fixed frame delta of 1/fps s)
    int windowWidth = 450;             ///< window width in screen points at start
    int windowHeight = 800;            ///< window height in screen points at start
    std::string screenshotPath;        ///< write a PNG of one frame here; empty: no screenshot
    int64_t screenshotFrame = 1;       ///< which frame (1 = the first) the screenshot shows
    bool autoplay = false;             ///< the game plays itself through its own inputs
    std::optional<int> levels;         ///< quit cleanly after this many won levels
    std::string reportPath;            ///< write a JSON summary of the run here at exit; empty: none
    std::string ads = "slow";          ///< test-ad behaviour: ready, slow, never, early-close
};

/// Reads a window size written "WxH" (e.g. "450x800"), each side 1..16384; false on anything else.
bool ParseWindowSize(const std::string& text, int& width, int& height);

/// Outcome of parsing: options to run with, or an exit code (0 after --help, 2 on bad input).
struct ParseResult {
    std::optional<LaunchOptions> options;
    int exitCode = 0;
};

/// Parses the program's arguments. Messages and usage go to `out` (help) or `err` (errors).
ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tervane::app
