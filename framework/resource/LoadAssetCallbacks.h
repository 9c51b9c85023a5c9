#pragma once

#include "framework/resource/LoadStatus.h"

#include <any>
#include <functional>
#include <string>

namespace framework {

/// Called on the main thread, inside `ResourceManager::Update()`, with the whole file content.
/// `durationSeconds` runs from the request to this call.
using LoadAssetSuccessCallback = std::function<void(const std::string& assetName, std::string bytes,
                                                    float durationSeconds, const std::any& userData)>;

/// Called on the main thread, inside `ResourceManager::Update()`; the message names the asset and
/// the file paths tried.
using LoadAssetFailureCallback =
    std::function<void(const std::string& assetName, LoadStatus status, const std::string& errorMessage,
                       const std::any& userData)>;

/// What to call when a load ends; either may be empty, and an outcome without a callback is logged.
struct LoadAssetCallbacks {
    LoadAssetSuccessCallback success;
    LoadAssetFailureCallback failure;
};

}  // namespace framework
