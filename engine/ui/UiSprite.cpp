/*
 * Splits a sprite path into atlas and name, leaving the texture id at 0.
 */
#include "engine/ui/UiSprite.h"

namespace engine::ui {

std::optional<UiSprite> UiSprite::FromPath(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // Refuses "Icon", "/Icon" and "Atlas/"; "UI/Menu/Icon" gives atlas "UI/Menu".
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == path.size()) {
        return std::nullopt;
    }
    UiSprite sprite;
    sprite.atlas = std::string(path.substr(0, slash));
    sprite.name = std::string(path.substr(slash + 1));
    return sprite;
}

}  // namespace engine::ui
