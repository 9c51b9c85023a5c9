/*
 * Turns a camera's JSON description into settings by filling a copy and assigning it back only
 * once the whole object has been read without an error. The near plane is read before the far
 * plane, whose check depends on it, and the nested body reader writes to the same error string as
 * the outer one.
 */
#include "engine/camera/VirtualCameraSettings.h"

#include "engine/camera/JsonSettingsReader.h"

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include <limits>

namespace engine {

namespace {

constexpr float Huge = std::numeric_limits<float>::max();

}  // namespace

bool VirtualCameraSettings::FromJson(const nlohmann::json& json, VirtualCameraSettings& settings,
                                     std::string& error) {
    error.clear();
    VirtualCameraSettings read = settings;
    JsonSettingsReader reader(json, "", error);
    reader.ReadInt("priority", read.Priority);
    reader.ReadFloat("fieldOfView", read.FieldOfView, 1.0f, 179.0f);
    reader.ReadFloat("nearClipPlane", read.NearClipPlane, 0.0f, Huge);
    // The range above starts at 0, so 0 itself has to be ruled out here.
    if (read.NearClipPlane <= 0.0f) {
        reader.Fail("nearClipPlane", "must be above 0");
    }
    reader.ReadFloat("farClipPlane", read.FarClipPlane, 0.0f, Huge);
    // Compares the merged values, not just the fields present: a JSON with only "nearClipPlane":
    // 2000 over the default far plane of 1000 fails here.
    if (read.FarClipPlane <= read.NearClipPlane) {
        reader.Fail("farClipPlane", fmt::format("{} is not beyond the near clip plane ({})",
                                                read.FarClipPlane, read.NearClipPlane));
    }
    const auto bodyField = json.is_object() ? json.find("framingBody") : json.end();
    if (bodyField != json.end() && bodyField->is_null()) {
        // An explicit null takes the body away.
        reader.ReadObject("framingBody");
        read.FramingBody.reset();
    } else if (const nlohmann::json* body = reader.ReadObject("framingBody")) {
        // An existing body is the starting point, so {"cameraDistance": 5} keeps its offset and
        // damping; without one the defaults fill in.
        FramingBodySettings framing = read.FramingBody.value_or(FramingBodySettings{});
        JsonSettingsReader bodyReader(*body, reader.FieldPath("framingBody."), error);
        bodyReader.ReadFloat("cameraDistance", framing.CameraDistance, 0.0f, Huge);
        bodyReader.ReadVec3("offset", framing.Offset, -Huge, Huge);
        bodyReader.ReadVec3("damping", framing.Damping, 0.0f, Huge);
        bodyReader.Finish();
        read.FramingBody = framing;
    }
    reader.ReadFloat("aimDamping", read.AimDamping, 0.0f, Huge);
    reader.ReadBool("enabled", read.Enabled);
    if (!reader.Finish()) {
        return false;
    }
    settings = read;
    return true;
}

}  // namespace engine
