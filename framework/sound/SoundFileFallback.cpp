#include "framework/sound/SoundFileFallback.h"

#include <spdlog/spdlog.h>

#include <memory>
#include <utility>

namespace framework {

SoundFileFallback::SoundFileFallback(ExistsFunction exists) : m_Exists(std::move(exists)) {}

// With ".ogg", "music/theme.mp3" becomes "music/theme.ogg", while "v1.2/theme" has no extension to
// replace and becomes "v1.2/theme.ogg".
std::string SoundFileFallback::WithExtension(std::string_view assetName, std::string_view extension) {
    const std::size_t slash = assetName.rfind('/');
    const std::size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = assetName.rfind('.');
    // A dot in a folder name, or leading a file name (".hidden"), starts no extension.
    const bool hasExtension = dot != std::string_view::npos && dot > fileStart;
    std::string name(hasExtension ? assetName.substr(0, dot) : assetName);
    name.append(extension);
    return name;
}

std::string SoundFileFallback::Resolve(const std::string& assetName) {
    // Without an exists function nothing can be checked, so the name passes through unchanged.
    if (!m_Exists || m_Exists(assetName)) {
        return assetName;
    }
    for (const std::string_view extension : StandInExtensions) {
        std::string standIn = WithExtension(assetName, extension);
        if (standIn != assetName && m_Exists(standIn)) {
            if (m_Reported.insert(assetName).second) {
                spdlog::debug("Sound: '{}' does not exist; reading '{}' instead", assetName, standIn);
            }
            return standIn;
        }
    }
    // The original name goes back, so the loader's own error handling deals with the missing file.
    return assetName;
}

SoundAssetLoader SoundFileFallback::Wrap(SoundAssetLoader loader, ExistsFunction exists) {
    // Shared by every copy of the returned loader, so that each name is reported once.
    auto fallback = std::make_shared<SoundFileFallback>(std::move(exists));
    return [fallback, loader = std::move(loader)](const std::string& assetName, int priority,
                                                  std::function<void(std::string)> onLoaded,
                                                  std::function<void(std::string)> onFailed) {
        const std::string resolved = fallback->Resolve(assetName);
        // Resolve returns the same name whether the file exists or nothing was found, so a second
        // check tells the two apart before the error text is extended.
        if (resolved == assetName && fallback->m_Exists && !fallback->m_Exists(assetName)) {
            // The caller's callback is moved into the new one before the assignment replaces it,
            // so it still receives the error, with the note added.
            onFailed = [onFailed = std::move(onFailed)](std::string error) {
                error.append(" (no file with the same stem and .ogg or .wav either)");
                onFailed(std::move(error));
            };
        }
        loader(resolved, priority, std::move(onLoaded), std::move(onFailed));
    };
}

}  // namespace framework
