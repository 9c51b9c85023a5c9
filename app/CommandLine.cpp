/*
 * Turns the argument list into launch options or an exit code. CLI11 checks single values while it
 * parses; what depends on the finished parse, the window size conversion and the screenshot frame
 * against the frame limit, follows afterwards. Help and success both carry code 0, so a caller
 * tells them apart by whether options are present; a mistake gives no options and code 2.
 */
#include "app/CommandLine.h"

#include "sdk/TestAdsSettings.h"

#include <CLI/CLI.hpp>

#include <array>
#include <charconv>
#include <limits>

namespace tervane::app {
namespace {
constexpr std::array<const char*, 7> LogLevels = {"trace", "debug",    "info", "warn",
                                                  "error", "critical", "off"};
constexpr int MaxWindowSide = 16384;

// The whole text must be one number: "450px" stops at the "p" and fails, as do empty text, a
// leading plus and an overflowing value. `out` is written only on success.
bool ParseSide(std::string_view text, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || last != end || value < 1 || value > MaxWindowSide) {
        return false;
    }
    out = value;
    return true;
}
}  // namespace

// Splits at the first lower-case "x", so "450x800" gives 450 and 800, while "450x800x2" fails
// because "800x2" is no number. Both sides are parsed into locals first: "450x0" leaves the
// caller's width and height untouched.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    int w = 0;
    int h = 0;
    if (!ParseSide(std::string_view(text).substr(0, cross), w) ||
        !ParseSide(std::string_view(text).substr(cross + 1), h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The options below are bound to these fields by reference and filled during the parse; those
    // not given keep their defaults.
    LaunchOptions options;
    CLI::App cli{"Tervane: ride, dash, skewer the camps, throw them off.", "tervane"};
    cli.set_help_flag("-h,--help", "Print this help and exit");

    cli.add_flag("--headless", options.headless, "Run without a window or an audio device");
    cli.add_option("--data-dir", options.dataDir,
                   "Directory for the saved settings (default: the user's data dir)")
        ->type_name("DIR");
    cli.add_option("--assets", options.assetsDir,
                   "Assets root (default: the build's or the installed assets)")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--seed", options.seed, "Seed of the game's random source")->type_name("N");
    cli.add_option("--lang", options.language, "Language to use instead of the device language")
        ->type_name("NAME");
    cli.add_option("--max-frames", options.maxFrames, "Quit cleanly after N frames")
        ->type_name("N")
        ->check(CLI::PositiveNumber);
    cli.add_option("--log-level", options.logLevel, "Log level")
        ->type_name("LEVEL")
        ->check(CLI::IsMember(std::vector<std::string>(LogLevels.begin(), LogLevels.end())));
    cli.add_option("--fps", options.fps, "Headless frames per second (fixed frame delta)")
        ->type_name("N")
        ->check(CLI::Range(1.0, 10000.0));

    // The accepted modes come from the settings class's own list, but the help text below spells
    // them out by hand and has to be kept in step.
    std::vector<std::string> adsModes(tervane::TestAdsSettings::ModeNames.begin(),
                                      tervane::TestAdsSettings::ModeNames.end());
    cli.add_option("--ads", options.ads,
                   "Offline test ads: ready (at once), slow (a few seconds after start and after each ad; "
                   "default), never (none loads), early-close (each closes before its end)")
        ->type_name("MODE")
        ->check(CLI::IsMember(adsModes));

    std::string size;
    cli.add_option("--size", size, "Window size in points at start (default 450x800)")
        ->type_name("WxH")
        ->check(CLI::Validator(
            [](std::string& text) {
                // This only judges the text, and an empty result tells CLI11 it is acceptable. The
                // numbers are dropped here and read again after the parse.
                int width = 0;
                int height = 0;
                return ParseWindowSize(text, width, height)
                           ? std::string()
                           : std::string("expected WIDTHxHEIGHT, each 1..16384, e.g. 450x800");
            },
            "WxH"));
    CLI::Option* screenshot =
        cli.add_option("--screenshot", options.screenshotPath, "Write a PNG of one frame to FILE and go on")
            ->type_name("FILE");
    // Giving a frame without --screenshot is a parse error, because `needs` ties this option to
    // that one.
    cli.add_option("--screenshot-frame", options.screenshotFrame,
                   "Which frame the screenshot shows, counting from 1 (default 1)")
        ->type_name("N")
        ->check(CLI::PositiveNumber)
        ->needs(screenshot);

    cli.add_flag("--autoplay", options.autoplay,
                 "Let the game play itself: it taps the buttons and steers the joystick");
    cli.add_option("--levels", options.levels, "Quit cleanly after N won levels")
        ->type_name("N")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cli.add_option(
           "--report", options.reportPath,
           "Write a JSON summary of the run (levels won, their frames and seconds, coins) to FILE at exit")
        ->type_name("FILE");

    // CLI11 wants argv order reversed when given a vector.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    // The help request is itself a kind of ParseError in CLI11, so it has to be caught first;
    // otherwise asking for help would print to `err` and return 2.
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        err << "tervane: " << error.what() << "\n\n" << cli.help();
        return {std::nullopt, 2};
    }
    if (!size.empty()) {
        // The result can be ignored because the validator has already accepted this text with the
        // same function.
        ParseWindowSize(size, options.windowWidth, options.windowHeight);
    }
    // A screenshot the run would quit before is a mistake in the command, not something to find out
    // after the run.
    if (!options.screenshotPath.empty() && options.maxFrames &&
        options.screenshotFrame > *options.maxFrames) {
        // Frames count from 1, so with --max-frames 100 a screenshot of frame 100 passes and one
        // of frame 101 is refused.
        err << "tervane: --screenshot-frame " << options.screenshotFrame << " comes after --max-frames "
            << *options.maxFrames << "\n\n"
            << cli.help();
        return {std::nullopt, 2};
    }
    return {options, 0};
}

}  // namespace tervane::app
