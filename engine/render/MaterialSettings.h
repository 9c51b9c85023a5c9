#pragma once

#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace engine {

class SettingsReader;

/// How a surface is shaded: a colour, an optional texture, lit or unlit, opaque or alpha-blended.
/// Materials are plain values; renderers keep their own copy.
struct MaterialSettings {
    glm::vec4 color{1.0f};     ///< multiplies texture and vertex colours; alpha matters when transparent
    std::string texture;       ///< name of a texture registered with the renderer; empty for none
    bool lit = true;           ///< false: the colour shows as it is, without light or ambient
    bool transparent = false;  ///< alpha-blended, drawn back to front after every opaque object
    bool doubleSided = false;  ///< draw back faces too (cards, flags, planes seen from below)
};

/// Reads a material; `out` is changed only on success. The message in `error` names the bad field.
bool FromJson(const nlohmann::json& json, MaterialSettings& out, std::string& error);

/// Reads a material's fields with an existing reader, for settings that nest one.
void ReadFields(SettingsReader& reader, MaterialSettings& out);

}  // namespace engine
