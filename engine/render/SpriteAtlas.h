#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A sprite atlas asset is a PNG beside a JSON description ("<Name>.atlas.json"):
//
//   {
//     "format": "tervane-atlas",
//     "version": 1,
//     "image": "SpriteAtlas_NormalUI.png",       the picture, in the same folder
//     "size": [1024, 1024],                       its size in pixels
//     "sprites": {
//       "Button": { "rect": [x, y, w, h],         pixels from the picture's top-left
//                   "border": [l, b, r, t] }      nine-slice borders in pixels; optional, default 0
//     }
//   }
//
// Unknown fields, wrong types, rects outside the picture and borders wider than their rect are
// errors naming the asset and the field path ("SpriteAtlas_NormalUI.atlas.json: sprites.Coin.rect:
// ...").
namespace engine {

/// One sprite of an atlas, in the atlas picture's pixels.
struct AtlasSprite {
    Rect pixels;             ///< from the picture's top-left
    glm::vec4 border{0.0f};  ///< nine-slice borders: left, bottom, right, top
    Rect uv;                 ///< the same rect as 0..1 of the picture, for drawing
};

/// The description part of an atlas, without the picture (readable without GL).
struct SpriteAtlasData {
    std::string image;   ///< file name of the picture, beside the description
    glm::ivec2 size{0};  ///< picture size, pixels
    std::map<std::string, AtlasSprite, std::less<>> sprites;

    /// Reads a description; nothing with every problem in `errors` (each naming asset and field).
    static std::optional<SpriteAtlasData> Parse(std::string_view json, std::string_view assetName,
                                                std::vector<std::string>& errors);
};

/// An atlas ready to draw: its description and its picture on the GPU. Needs a current GL context to
/// create and destroy.
class SpriteAtlas {
public:
    /// Uploads the picture; null with the reason in `error` (a picture whose size differs from the
    /// description's is refused).
    static std::unique_ptr<SpriteAtlas> Create(SpriteAtlasData data, std::span<const std::uint8_t> png,
                                               std::string& error);

    /// The sprite of that name, or null.
    const AtlasSprite* Find(std::string_view name) const;
    const Texture& GetTexture() const { return *m_Texture; }
    const SpriteAtlasData& GetData() const { return m_Data; }

private:
    SpriteAtlas() = default;

    SpriteAtlasData m_Data;
    std::unique_ptr<Texture> m_Texture;
};

}  // namespace engine
