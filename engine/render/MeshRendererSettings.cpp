/*
 * Parses a mesh renderer, its nested material included, into a copy of the caller's values. The
 * copy replaces them only if the reader is still without an error at the end, so a bad material
 * rejects the whole object.
 */
#include "engine/render/MeshRendererSettings.h"

#include "engine/render/SettingsReader.h"

#include <nlohmann/json.hpp>

namespace engine {

bool FromJson(const nlohmann::json& json, MeshRendererSettings& out, std::string& error) {
    MeshRendererSettings read = out;
    SettingsReader reader(json, "", error);
    reader.AllowOnly(
        {"primitive", "size", "segments", "subdivisions", "mesh", "material", "castShadows", "enabled"});
    reader.Enum(
        "primitive", read.primitive.shape,
        std::array<std::pair<std::string_view, PrimitiveShape>, 7>{{{"Box", PrimitiveShape::Box},
                                                                    {"Sphere", PrimitiveShape::Sphere},
                                                                    {"Cylinder", PrimitiveShape::Cylinder},
                                                                    {"Capsule", PrimitiveShape::Capsule},
                                                                    {"Cone", PrimitiveShape::Cone},
                                                                    {"Plane", PrimitiveShape::Plane},
                                                                    {"Quad", PrimitiveShape::Quad}}});
    reader.Vec3("size", read.primitive.size);
    // Tested only while the reads so far have succeeded. Zero is allowed, so (1, 0, 1) passes and
    // (1, -0.5, 1) fails.
    if (reader.Ok() &&
        (read.primitive.size.x < 0.0f || read.primitive.size.y < 0.0f || read.primitive.size.z < 0.0f)) {
        reader.Fail("size", "every component must be zero or more");
    }
    // These limits apply whichever shape was chosen.
    reader.Int("segments", read.primitive.segments, 3, 64);
    reader.Int("subdivisions", read.primitive.subdivisions, 0, 4);
    reader.String("mesh", read.mesh);
    // Shares the field list with stand-alone materials, so a field added to ReadFields is accepted
    // here too. It fills the copy, never `out`.
    reader.Nested("material", [&read](SettingsReader& nested) { ReadFields(nested, read.material); });
    reader.Bool("castShadows", read.castShadows);
    reader.Bool("enabled", read.enabled);
    if (!reader.Ok()) {
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace engine
