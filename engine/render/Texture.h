#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct SDL_Surface;

namespace engine {

/// How a texture is sampled when drawn larger or smaller than its pixels.
enum class TextureFilter { Nearest, Linear };

/// An RGBA texture on the GPU. Needs a current GL context to create, change and destroy; owned by the
/// renderer's texture cache or by whoever made it.
class Texture {
public:
    /// Decodes PNG bytes (through SDL2_image) and uploads them; null with the reason in `error`.
    static std::unique_ptr<Texture> FromPng(std::span<const std::uint8_t> bytes, TextureFilter filter,
                                            std::string& error);

    /// Uploads `width * height` RGBA pixels, rows from the top down (null pixels leave it transparent).
    static std::unique_ptr<Texture> FromPixels(int width, int height, const std::uint8_t* rgba,
                                               TextureFilter filter);

    /// Uploads any SDL surface, converted to RGBA; null with the reason in `error`.
    static std::unique_ptr<Texture> FromSurface(SDL_Surface* surface, TextureFilter filter,
                                                std::string& error);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Replaces a rectangle of pixels (RGBA rows from the top down, `pitch` bytes apart).
    void Update(int x, int y, int width, int height, const std::uint8_t* rgba, int pitch);

    /// Switches between nearest and linear sampling.
    void SetFilter(TextureFilter filter);

    /// Binds the texture to texture unit `unit`.
    void Bind(int unit) const;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    std::uint32_t GetId() const { return m_Id; }

private:
    Texture() = default;

    std::uint32_t m_Id = 0;
    int m_Width = 0;
    int m_Height = 0;
};

}  // namespace engine
