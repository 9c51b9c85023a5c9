#pragma once

#include "framework/resource/ReadAssetResult.h"

#include <filesystem>
#include <string>
#include <vector>

namespace framework {

/// Reads an asset's file from the first of its candidate paths that holds a regular file.
/// Safe to call from any thread: it keeps no state.
class AssetFileReader {
public:
    /// Reads the whole file; on failure the message names the asset and every path tried.
    static ReadAssetResult Read(const std::string& assetName,
                                const std::vector<std::filesystem::path>& candidates);
    /// True if the first candidate that exists is a regular file, i.e. if Read() would find it.
    static bool Exists(const std::vector<std::filesystem::path>& candidates);
};

}  // namespace framework
