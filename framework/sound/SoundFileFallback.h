#pragma once

#include "framework/sound/SoundManager.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace framework {

/// Finds the file that a sound asset name stands for. The game keeps the asset names it builds (music
/// names end in ".mp3"), but we author WAV and OGG: when no file of the given name exists, the first
/// existing file with the same stem and ".ogg", then ".wav", is read instead. The mixer tells the
/// formats apart by their content, so the extension only has to lead to the file.
class SoundFileFallback {
public:
    /// True when an asset of that name exists under the asset roots.
    using ExistsFunction = std::function<bool(std::string_view assetName)>;

    /// Extensions tried in this order when the named file is missing.
    static constexpr std::array<std::string_view, 2> StandInExtensions = {".ogg", ".wav"};

    /// `exists` is asked on every Resolve (nothing is cached, so a file added later is found).
    explicit SoundFileFallback(ExistsFunction exists);

    /// The asset to read for `assetName`: the name itself when it exists or when no stand-in does,
    /// otherwise the first stand-in. The first substitution of each name is logged at debug level.
    std::string Resolve(const std::string& assetName);

    /// The name with its extension (the last "." in the file name, not in a folder) replaced by
    /// `extension`, or with `extension` appended when the file name has none.
    static std::string WithExtension(std::string_view assetName, std::string_view extension);

    /// A loader that reads through `loader` whatever Resolve gives for each asked name. A failure
    /// for a missing file says that the stand-ins were looked for too.
    static SoundAssetLoader Wrap(SoundAssetLoader loader, ExistsFunction exists);

private:
    ExistsFunction m_Exists;
    std::unordered_set<std::string> m_Reported;
};

}  // namespace framework
