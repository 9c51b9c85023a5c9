#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <array>

namespace tervane::app {
namespace {
constexpr std::array<const char*, 7> LogLevels = {"trace", "debug", "info", "warn", "error", "critical", "off"};
}

ParseResult ParseCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    LaunchOptions options;
    CLI::App cli{"Tervane: ride, dash, skewer the camps, throw them off.", "tervane"};
    cli.set_help_flag("-h,--help", "Print this help and exit");

    cli.add_flag("--headless", options.headless, "Run without a window or an audio device");
    cli.add_option("--data-dir", options.dataDir, "Directory for the saved settings (default: the user's data dir)")
        ->type_name("DIR");
    cli.add_option("--assets", options.assetsDir, "Assets root (default: the build's or the installed assets)")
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

    // CLI11 wants argv order reversed when given a vector.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << cli.help();
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& error) {
        err << "tervane: " << error.what() << "\n\n" << cli.help();
        return {std::nullopt, 2};
    }
    return {options, 0};
}

}  // namespace tervane::app
