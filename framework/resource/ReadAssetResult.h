#pragma once

#include "framework/resource/LoadStatus.h"

#include <filesystem>
#include <string>

namespace framework {

/// Result of reading one asset file: the bytes on success, otherwise a message naming the asset
/// and the paths tried.
struct ReadAssetResult {
    LoadStatus status = LoadStatus::NotExist;
    std::string bytes;
    std::string error;
    /// The file that was read (or the last path tried on failure); empty for a rejected name.
    std::filesystem::path path;

    bool Ok() const { return status == LoadStatus::Success; }
};

}  // namespace framework
