#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Guards the asset readers against JSON nested so deep that reading it would exhaust the stack or
/// memory: the readers and the JSON library walk documents recursively, and real assets nest a few
/// dozen levels at most.
class JsonNesting {
public:
    JsonNesting() = delete;

    /// How deep arrays and objects may nest; the top-level value is level 1.
    static constexpr int MaxDepth = 128;

    /// Empty if no array or object in `text` nests deeper than MaxDepth; otherwise where the first one
    /// does: "line 3, column 17: arrays and objects nest deeper than 128 levels". Strings are skipped,
    /// so brackets inside them do not count; the text need not be valid JSON.
    static std::string Check(std::string_view text);
};

}  // namespace engine
