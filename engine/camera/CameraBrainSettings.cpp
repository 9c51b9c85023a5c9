/*
 * Reads the brain's settings from JSON into a copy and commits the copy only if the whole object
 * was accepted.
 */
#include "engine/camera/CameraBrainSettings.h"

#include "engine/camera/JsonSettingsReader.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace engine {

bool CameraBrainSettings::FromJson(const nlohmann::json& json, CameraBrainSettings& settings,
                                   std::string& error) {
    error.clear();
    CameraBrainSettings read = settings;
    JsonSettingsReader reader(json, "", error);
    reader.ReadFloat("defaultBlend", read.DefaultBlend, 0.0f, std::numeric_limits<float>::max());
    reader.ReadLayerMask("cullingMask", read.CullingMask);
    reader.ReadBool("ignoreTimeScale", read.IgnoreTimeScale);
    // Must follow every Read call, since any key not asked for by then counts as unknown.
    if (!reader.Finish()) {
        return false;
    }
    settings = read;
    return true;
}

}  // namespace engine
