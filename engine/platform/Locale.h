#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

/// The user's preferred locales, most preferred first, as "language_COUNTRY" or "language"
/// ("zh_TW", "en_US", "fr"). Asks SDL (no SDL_Init needed); when SDL reports none, falls back to
/// `LocalesFromEnvironment` with LC_ALL, LC_MESSAGES and LANG. Empty when nothing is known.
std::vector<std::string> PreferredLocales();

/// The locale the POSIX variables select for messages: the first set and non-empty of LC_ALL,
/// LC_MESSAGES, LANG (null when unset), without its encoding and modifier ("zh_TW.UTF-8@x" ->
/// "zh_TW"). "C" and "POSIX" name no language and give an empty list.
std::vector<std::string> LocalesFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace engine::platform
