#pragma once

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// An RGBA picture in CPU memory, 8 bits per channel, rows from the top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< width * height * 4 bytes

    /// The pixel at column `x`, row `y` from the top; transparent black outside the picture.
    glm::u8vec4 At(int x, int y) const;

    /// Writes the picture as a PNG; false with the reason in `error`.
    bool SavePng(const std::string& path, std::string& error) const;
};

}  // namespace engine
