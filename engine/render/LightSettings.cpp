/*
 * Parses a light into a copy that starts from the caller's values, and hands the copy back only
 * when the reader reports no error after the last field.
 */
#include "engine/render/LightSettings.h"

#include "engine/render/SettingsReader.h"

#include <nlohmann/json.hpp>

namespace engine {

bool FromJson(const nlohmann::json& json, LightSettings& out, std::string& error) {
    LightSettings read = out;
    SettingsReader reader(json, "", error);
    reader.AllowOnly({"color", "intensity", "enabled"});
    reader.Color("color", read.color);
    reader.Float("intensity", read.intensity, 0.0f, 8.0f);
    reader.Bool("enabled", read.enabled);
    if (!reader.Ok()) {
        return false;
    }
    out = read;
    return true;
}

}  // namespace engine
