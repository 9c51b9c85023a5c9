/*
 * Reads a surface box's settings from JSON into a copy, checks size and area, and assigns the copy
 * to the output only if the error count has not grown. A bad field does not stop the reading, so
 * later ones are still checked.
 */
#include "engine/navigation/components/NavMeshSurfaceBoxSettings.h"

#include "engine/asset/JsonFields.h"
#include "engine/asset/PrefabReadContext.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

bool FromJson(const nlohmann::json& json, NavMeshSurfaceBoxSettings& out, PrefabReadContext& context) {
    const std::size_t errorsBefore = context.Errors().size();
    NavMeshSurfaceBoxSettings read = out;
    JsonFields::CheckKnownFields(json, {"size", "center", "area", "enabled"}, context);

    read.size = JsonFields::ReadVec3(json, "size", read.size, context);
    if (!(read.size.x > 0.0f && read.size.y > 0.0f && read.size.z > 0.0f)) {
        // A flat or inside-out box would bake into nothing, or into a sliver nobody could see.
        context.AddError("size", "every axis must be greater than 0");
    }
    read.center = JsonFields::ReadVec3(json, "center", read.center, context);

    // The area already in the output is turned into its name to serve as the fallback, so it
    // passes through the same comparison as a name from the asset.
    const std::string fallbackArea = read.area == NavArea::Obstacle ? "Obstacle" : "Walkable";
    const std::string area = JsonFields::ReadString(json, "area", fallbackArea, context);
    // The match is exact: "walkable" in lower case ends up in the error branch.
    if (area == "Walkable") {
        read.area = NavArea::Walkable;
    } else if (area == "Obstacle") {
        read.area = NavArea::Obstacle;
    } else {
        std::string message("expected \"Walkable\" or \"Obstacle\", got \"");
        message.append(area);
        message.append("\"");
        context.AddError("area", message);
    }
    read.enabled = JsonFields::ReadBool(json, "enabled", read.enabled, context);

    if (context.Errors().size() != errorsBefore) {
        return false;
    }
    out = read;
    return true;
}

}  // namespace engine
