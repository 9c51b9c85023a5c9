#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tervane {
class GameStartup;
}

namespace tervane::fuzz {

/// Sends every log message to a sink that drops it. Messages are still formatted, so a bad format
/// argument is still found, but a run is not slowed down by printing thousands of rejections.
void QuietLogs();

/// The input as text (the parsers take any bytes, embedded NULs included).
inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Splits a first line (a selector, such as a row type name) from the rest of the input; false if
/// the input has no line break.
bool SplitFirstLine(std::string_view input, std::string_view& firstLine, std::string_view& rest);

/// Aborts with the message when a property that must hold for every input does not, so that the
/// fuzzer keeps the input as a crash.
void Require(bool holds, std::string_view what);

/// A headless run of the whole game, started once in a scratch data directory (removed at exit):
/// its registries are the ones the game parses its assets with. Never destroyed.
GameStartup& SharedGame();

}  // namespace tervane::fuzz
