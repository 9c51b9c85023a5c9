/*
 * Creates 2D RGBA textures on the GPU and updates, filters and binds them. FromPng decodes to an
 * SDL surface, FromSurface converts that to RGBA bytes, and FromPixels makes the GL texture, which
 * Update then fills. These steps change the GL texture binding and don't restore it, so callers
 * must bind again before drawing. A current GL context is needed throughout, including for
 * destruction.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

namespace engine {

std::unique_ptr<Texture> Texture::FromPng(std::span<const std::uint8_t> bytes, TextureFilter filter,
                                          std::string& error) {
    if (bytes.empty()) {
        error = "empty PNG data";
        return nullptr;
    }
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, on failure too, so it must not be closed again here.
    SDL_Surface* surface = stream ? IMG_LoadTyped_RW(stream, 1, "PNG") : nullptr;
    if (!surface) {
        error = "cannot decode PNG: ";
        error.append(IMG_GetError());
        return nullptr;
    }
    std::unique_ptr<Texture> texture = FromSurface(surface, filter, error);
    SDL_FreeSurface(surface);
    return texture;
}

std::unique_ptr<Texture> Texture::FromSurface(SDL_Surface* surface, TextureFilter filter,
                                              std::string& error) {
    // RGBA32 means the bytes lie in the order R, G, B, A on any byte order of machine, matching
    // GL_RGBA with GL_UNSIGNED_BYTE. The caller keeps ownership of the original surface.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!converted) {
        error = "cannot convert the picture to RGBA: ";
        error.append(SDL_GetError());
        return nullptr;
    }
    // Storage is allocated empty first because FromPixels expects tightly packed rows, while a
    // surface's rows may be padded; Update takes the pitch into account.
    std::unique_ptr<Texture> texture = FromPixels(converted->w, converted->h, nullptr, filter);
    texture->Update(0, 0, converted->w, converted->h, static_cast<const std::uint8_t*>(converted->pixels),
                    converted->pitch);
    SDL_FreeSurface(converted);
    return texture;
}

// A null rgba reserves storage with undefined contents, to be filled through Update.
std::unique_ptr<Texture> Texture::FromPixels(int width, int height, const std::uint8_t* rgba,
                                             TextureFilter filter) {
    std::unique_ptr<Texture> texture(new Texture());
    texture->m_Width = width;
    texture->m_Height = height;
    GLuint id = 0;
    glGenTextures(1, &id);
    texture->m_Id = id;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Not optional: GL's default minifying filter uses mipmaps, and with just level 0 uploaded the
    // texture would be incomplete.
    texture->SetFilter(filter);
    return texture;
}

Texture::~Texture() {
    if (m_Id) {
        GLuint id = m_Id;
        glDeleteTextures(1, &id);
    }
}

void Texture::Update(int x, int y, int width, int height, const std::uint8_t* rgba, int pitch) {
    if (width <= 0 || height <= 0 || !rgba) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, m_Id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts row length in pixels and pitch is in bytes, four per pixel: a pitch of 1024 gives
    // 256. A pitch of 0 makes GL use width, meaning tightly packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // This setting is global GL state; left in place, it would skew later uploads that expect
    // packed rows.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void Texture::SetFilter(TextureFilter filter) {
    const GLint mode = filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    glBindTexture(GL_TEXTURE_2D, m_Id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
}

// Leaves this unit active, so later texture binds act on it until another is selected.
void Texture::Bind(int unit) const {
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, m_Id);
}

}  // namespace engine
