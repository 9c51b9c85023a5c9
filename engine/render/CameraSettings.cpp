/*
 * Turns a JSON object into camera settings, all or nothing. A working copy passes through one
 * reader that checks names, types and ranges and writes to the caller's error string; the copy
 * replaces the caller's settings only once every check has passed.
 */
#include "engine/render/CameraSettings.h"

#include "engine/render/SettingsReader.h"

#include <nlohmann/json.hpp>

namespace engine {

bool FromJson(const nlohmann::json& json, CameraSettings& out, std::string& error) {
    CameraSettings read = out;
    SettingsReader reader(json, "", error);
    reader.AllowOnly({"fieldOfView", "nearClipPlane", "farClipPlane", "clearFlags", "backgroundColor",
                      "cullingMask", "depth", "enabled"});
    reader.Float("fieldOfView", read.fieldOfView, 1.0f, 179.0f);
    reader.Float("nearClipPlane", read.nearClipPlane, 1e-4f, 1e7f);
    reader.Float("farClipPlane", read.farClipPlane, 1e-4f, 1e7f);
    // Each plane's own range would still let through near 10 with far 5, so the pair is compared
    // here, and equal planes are refused too. The comparison waits until both numbers have been
    // read without an error.
    if (reader.Ok() && read.farClipPlane <= read.nearClipPlane) {
        reader.Fail("farClipPlane", "must be greater than nearClipPlane");
    }
    reader.Enum("clearFlags", read.clearFlags,
                std::array<std::pair<std::string_view, CameraClearFlags>, 4>{
                    {{"Skybox", CameraClearFlags::Skybox},
                     {"SolidColor", CameraClearFlags::SolidColor},
                     {"Depth", CameraClearFlags::Depth},
                     {"Nothing", CameraClearFlags::Nothing}}});
    reader.Color("backgroundColor", read.backgroundColor);
    reader.Mask("cullingMask", read.cullingMask);
    reader.Float("depth", read.depth, -1e6f, 1e6f);
    reader.Bool("enabled", read.enabled);
    if (!reader.Ok()) {
        return false;
    }
    out = read;
    return true;
}

}  // namespace engine
