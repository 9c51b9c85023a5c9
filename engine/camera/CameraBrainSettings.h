#pragma once

#include "engine/camera/LayerMask.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

/// The camera brain on the main camera as a prefab or scene asset describes it.
struct CameraBrainSettings {
    /// Seconds a change of live virtual camera takes to blend (ease in-out); 0 cuts.
    float DefaultBlend = 2.0f;
    /// Layers the main camera draws.
    LayerMask CullingMask = LayerMask::Everything();
    /// Blends and damping run on real time instead of game time (so they go on under a pause).
    bool IgnoreTimeScale = false;

    /// Reads the JSON object's fields over `settings` ("defaultBlend", "cullingMask" as a 32-bit
    /// mask or an array of layers, "ignoreTimeScale"); absent fields keep their values. On an error
    /// returns false with `error` naming the field, and leaves `settings` as it was.
    static bool FromJson(const nlohmann::json& json, CameraBrainSettings& settings, std::string& error);
};

}  // namespace engine
