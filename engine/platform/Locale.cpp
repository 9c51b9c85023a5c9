/*
 * Builds a list of locale names from SDL's list, or from the POSIX variables when SDL gives
 * nothing.
 */
#include "engine/platform/Locale.h"

#include <SDL.h>

#include <cstdlib>

namespace engine::platform {

std::vector<std::string> PreferredLocales() {
    std::vector<std::string> locales;
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        // The array ends with an entry whose language is null. The country may be missing, which
        // leaves "fr" rather than "fr_".
        for (const SDL_Locale* entry = list; entry->language; ++entry) {
            std::string locale = entry->language;
            if (entry->country && entry->country[0] != '\0') {
                locale += '_';
                locale += entry->country;
            }
            locales.push_back(std::move(locale));
        }
        SDL_free(list);
    }
    if (locales.empty()) {
        locales =
            LocalesFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    }
    return locales;
}

std::vector<std::string> LocalesFromEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* chosen = nullptr;
    for (const char* candidate : {lcAll, lcMessages, lang}) {
        if (candidate && candidate[0] != '\0') {
            chosen = candidate;
            break;
        }
    }
    if (!chosen) {
        return {};
    }
    std::string_view locale(chosen);
    // Cutting comes before the comparison so that "C.UTF-8" becomes "C" and is dropped.
    // "de_DE@euro" is cut at 5 to "de_DE"; with neither mark, npos keeps the whole text.
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale.empty() || locale == "C" || locale == "POSIX") {
        return {};
    }
    return {std::string(locale)};
}

}  // namespace engine::platform
