#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {

/// What an image shows: a sprite of an atlas by name, or a whole texture that the renderer handed out.
/// An empty reference (no atlas, no name, texture 0) draws a plain coloured rect.
struct UiSprite {
    std::string atlas;          ///< atlas asset name, e.g. "MainMenu"
    std::string name;           ///< sprite name inside the atlas, e.g. "SoundOn"
    std::uint64_t texture = 0;  ///< renderer texture id when not drawing from an atlas; 0 = none

    /// True when it names nothing.
    bool IsEmpty() const { return atlas.empty() && name.empty() && texture == 0; }

    /// Splits "Atlas/Name" at its last '/' (atlas names may hold folders); nothing if either side is
    /// empty or there is no '/'.
    static std::optional<UiSprite> FromPath(std::string_view path);

    bool operator==(const UiSprite&) const = default;
};

}  // namespace engine::ui
