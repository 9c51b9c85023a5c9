/*
 * Reads single pixels from a tightly packed RGBA buffer and hands the whole buffer to SDL_image to
 * be written as a PNG.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

glm::u8vec4 Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) {
        return glm::u8vec4(0);
    }
    // Widened before multiplying, so a large picture cannot overflow int. With a width of 4, pixel
    // (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t offset =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
}

bool Image::SavePng(const std::string& path, std::string& error) const {
    // SDL gets only a pointer and a row pitch, so a buffer shorter than the size claims would be
    // read past its end.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "cannot save an empty picture to '";
        error.append(path).append("'");
        return false;
    }
    // SDL only reads the pixels; the cast drops a const it never uses.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        error = "cannot wrap the picture for '";
        error.append(path).append("': ").append(SDL_GetError());
        return false;
    }
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    // The surface borrows the pixels; freeing it leaves rgba alone.
    SDL_FreeSurface(surface);
    if (!saved) {
        error = "cannot write '";
        error.append(path).append("': ").append(IMG_GetError());
    }
    return saved;
}

}  // namespace engine
