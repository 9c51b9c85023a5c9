/*
 * Reads a material either as a document of its own or as part of a larger one, through the same
 * list of fields.
 */
#include "engine/render/MaterialSettings.h"

#include "engine/render/SettingsReader.h"

#include <nlohmann/json.hpp>

namespace engine {

// Writes straight into `out` and leaves the error check to the caller, who should pass a copy and
// test Ok() before using it.
void ReadFields(SettingsReader& reader, MaterialSettings& out) {
    reader.AllowOnly({"color", "texture", "lit", "transparent", "doubleSided"});
    reader.Color("color", out.color);
    reader.String("texture", out.texture);
    reader.Bool("lit", out.lit);
    reader.Bool("transparent", out.transparent);
    reader.Bool("doubleSided", out.doubleSided);
}

bool FromJson(const nlohmann::json& json, MaterialSettings& out, std::string& error) {
    MaterialSettings read = out;
    SettingsReader reader(json, "", error);
    ReadFields(reader, read);
    if (!reader.Ok()) {
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace engine
