/*
 * Reads a scene's ambient light, fog, sky and shadow settings from JSON. Values go into a working
 * copy, and the caller's settings are replaced only if the reader has met no error by the end.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/SettingsReader.h"

#include <nlohmann/json.hpp>

namespace engine {

bool FromJson(const nlohmann::json& json, RenderSettings& out, std::string& error) {
    RenderSettings read = out;
    SettingsReader reader(json, "", error);
    reader.AllowOnly({"ambientColor", "fog", "fogColor", "fogStartDistance", "fogEndDistance", "skyTopColor",
                      "skyHorizonColor", "skyGroundColor", "fogTintsSky", "shadowStrength",
                      "shadowFadeHeight", "shadowGroundHeight"});
    reader.Color("ambientColor", read.ambientColor);
    reader.Bool("fog", read.fog);
    reader.Color("fogColor", read.fogColor);
    reader.Float("fogStartDistance", read.fogStartDistance, 0.0f, 1e7f);
    reader.Float("fogEndDistance", read.fogEndDistance, 0.0f, 1e7f);
    // Compares the values as they stand after both reads, even when fog is off. Equal distances
    // fail too: a start of 50 needs an end above 50.
    if (reader.Ok() && read.fogEndDistance <= read.fogStartDistance) {
        reader.Fail("fogEndDistance", "must be greater than fogStartDistance");
    }
    reader.Color("skyTopColor", read.skyTopColor);
    reader.Color("skyHorizonColor", read.skyHorizonColor);
    reader.Color("skyGroundColor", read.skyGroundColor);
    reader.Bool("fogTintsSky", read.fogTintsSky);
    reader.Float("shadowStrength", read.shadowStrength, 0.0f, 1.0f);
    // The lower bound keeps this height above zero, whereas the strength may be 0.
    reader.Float("shadowFadeHeight", read.shadowFadeHeight, 0.01f, 1e4f);
    reader.Float("shadowGroundHeight", read.shadowGroundHeight, -1e6f, 1e6f);
    if (!reader.Ok()) {
        return false;
    }
    out = read;
    return true;
}

}  // namespace engine
