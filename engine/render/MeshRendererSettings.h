#pragma once

#include "engine/render/MaterialSettings.h"
#include "engine/render/Primitives.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

/// A MeshRenderer as an asset describes it: a generated primitive, or a mesh registered with the
/// renderer under `mesh`, drawn with one material.
struct MeshRendererSettings {
    PrimitiveSettings primitive;  ///< used when `mesh` is empty
    std::string mesh;             ///< name of a registered mesh asset; wins over `primitive`
    MaterialSettings material;
    bool castShadows = false;  ///< draw a blob shadow on the ground under the object
    bool enabled = true;
};

/// Reads the settings; `out` is changed only on success. The message in `error` names the bad field.
/// Fields: "primitive" ("Box", "Sphere", "Cylinder", "Capsule", "Cone", "Plane", "Quad"), "size",
/// "segments", "subdivisions", "mesh", "material" (an object), "castShadows", "enabled".
bool FromJson(const nlohmann::json& json, MeshRendererSettings& out, std::string& error);

}  // namespace engine
