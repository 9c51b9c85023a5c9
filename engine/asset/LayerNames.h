#pragma once

#include <string_view>

namespace engine {

/// The fixed table of named layers that assets may use instead of numbers. Unnamed layers can still
/// be given by number (0..31).
class LayerNames {
public:
    LayerNames() = delete;

    /// The layer number of a name ("Water" -> 4), exact and case-sensitive; -1 for a name not in the table.
    static int NameToLayer(std::string_view name);

    /// The name of a layer number (4 -> "Water"); empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
};

}  // namespace engine
