/*
 * Translates between layer names and numbers in both directions by searching one constant table
 * from front to back, so a new entry serves both lookups at once.
 */
#include "engine/asset/LayerNames.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Layers 3, 6, 7 and 15 and above carry no name; the numbers match the game's existing assets.
constexpr std::array<std::pair<std::string_view, int>, 12> NamedLayers{{
    {"Default", 0},
    {"TransparentFX", 1},
    {"Ignore Raycast", 2},
    {"Water", 4},
    {"UI", 5},
    {"Hide", 8},
    {"Targetable Object", 9},
    {"Display Object", 10},
    {"Control Object", 11},
    {"Click", 12},
    {"Plane", 13},
    {"Road", 14},
}};

}  // namespace

int LayerNames::NameToLayer(std::string_view name) {
    for (const auto& [layerName, layer] : NamedLayers) {
        if (layerName == name) {
            return layer;
        }
    }
    return -1;
}

// The returned view points at a string literal in the table and stays valid for the whole run.
std::string_view LayerNames::LayerToName(int layer) {
    for (const auto& [layerName, number] : NamedLayers) {
        if (number == layer) {
            return layerName;
        }
    }
    return {};
}

}  // namespace engine
