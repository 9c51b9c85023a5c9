/*
 * Opens a chain of font faces on one shared baseline and packs their glyphs into atlas textures as
 * text asks for them. A lookup goes to the glyph cache first; a miss picks the face, renders the
 * character and copies it to the last page. Measuring text takes the same path, so it can fill the
 * cache and add pages. The faces stay open for the font's lifetime because later misses still need
 * them.
 */
#include "engine/render/Font.h"

#include "engine/render/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

namespace engine {

namespace {

constexpr int Padding = 1;  // keeps linear sampling from bleeding neighbours into a glyph

}  // namespace

std::unique_ptr<Font> Font::Open(const std::string& path, int pixelSize, std::string& error) {
    return Open(std::vector<std::string>{path}, pixelSize, error);
}

std::unique_ptr<Font> Font::Open(const std::vector<std::string>& paths, int pixelSize, std::string& error) {
    if (paths.empty()) {
        error = "no font file given";
        return nullptr;
    }
    if (pixelSize < 4 || pixelSize > 256) {
        error = "font '";
        error.append(paths.front()).append("': pixel size ").append(std::to_string(pixelSize));
        error.append(" is not in 4..256");
        return nullptr;
    }
    // Made before SDL_ttf starts, so that every early return below cleans up through the
    // destructor: it closes the faces opened so far and quits SDL_ttf only if the start succeeded.
    std::unique_ptr<Font> font(new Font());
    if (TTF_Init() != 0) {
        error = "cannot start SDL_ttf: ";
        error.append(TTF_GetError());
        return nullptr;
    }
    font->m_TtfStarted = true;
    font->m_PixelSize = pixelSize;
    float descent = 0.0f;
    for (const std::string& path : paths) {
        TTF_Font* face = TTF_OpenFont(path.c_str(), pixelSize);
        if (!face) {
            error = "cannot open font '";
            error.append(path).append("': ").append(TTF_GetError());
            return nullptr;
        }
        font->m_Faces.push_back(face);
        // The line box holds every face of the chain, all on one baseline.
        font->m_Ascent = std::max(font->m_Ascent, static_cast<float>(TTF_FontAscent(face)));
        // SDL_ttf gives descents as negative numbers, hence the minimum. Ascents 30 and 28 with
        // descents -8 and -10 make a box 30 + 10 = 40 pixels high.
        descent = std::min(descent, static_cast<float>(TTF_FontDescent(face)));
        font->m_LineHeight = std::max(font->m_LineHeight, static_cast<float>(TTF_FontLineSkip(face)));
    }
    font->m_Height = font->m_Ascent - descent;
    // Some faces report a line skip smaller than the combined box; lines must not overlap even
    // then.
    font->m_LineHeight = std::max(font->m_LineHeight, font->m_Height);
    return font;
}

// Faces have to be closed before TTF_Quit, which may shut the library down.
Font::~Font() {
    m_Pages.clear();
    for (TTF_Font* face : m_Faces) {
        TTF_CloseFont(face);
    }
    if (m_TtfStarted) {
        TTF_Quit();
    }
}

TTF_Font* Font::FaceFor(char32_t code) const {
    for (TTF_Font* face : m_Faces) {
        if (TTF_GlyphIsProvided32(face, code)) {
            return face;
        }
    }
    // Open refuses an empty chain, so a first face exists.
    return m_Faces.front();  // its "missing glyph" box
}

bool Font::HasGlyph(char32_t code) const {
    for (TTF_Font* face : m_Faces) {
        if (TTF_GlyphIsProvided32(face, code)) {
            return true;
        }
    }
    return false;
}

const Glyph& Font::GetGlyph(char32_t code) {
    auto it = m_Glyphs.find(code);
    if (it == m_Glyphs.end()) {
        // The result is kept even when rendering failed, so a bad character costs one attempt and
        // then stays blank. References handed out earlier survive this insertion, because an
        // unordered_map does not move its elements.
        it = m_Glyphs.emplace(code, Rasterise(code)).first;
    }
    return it->second;
}

Glyph Font::Rasterise(char32_t code) {
    Glyph glyph;
    TTF_Font* face = FaceFor(code);
    // A face with ascent 28 in a line with ascent 30 starts 2 pixels lower, which puts both on the
    // same baseline.
    glyph.top = m_Ascent - static_cast<float>(TTF_FontAscent(face));
    int advance = 0;
    if (TTF_GlyphMetrics32(face, code, nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
        glyph.advance = static_cast<float>(advance);
    }
    // Whitespace needs only its advance; page stays -1 and no atlas room is spent.
    if (code == U' ' || code == U'\t' || code == U'\n') {
        return glyph;
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(face, code, white);
    if (!rendered) {
        return glyph;
    }
    // The upload takes bytes in R, G, B, A order, which RGBA32 means on either endianness.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!surface) {
        return glyph;
    }
    // A glyph larger than a page less its padding is cut to 1022 pixels, so it fits on a fresh
    // page.
    const int width = std::min(surface->w, PageSize - 2 * Padding);
    const int height = std::min(surface->h, PageSize - 2 * Padding);
    // With the pen at 1000, a glyph 24 wide needs 1000 + 24 + 1 = 1025 pixels and wraps. This
    // comes before the page test, which must see the new shelf's y.
    if (m_Pages.empty() || m_PenX + width + Padding > PageSize) {
        // Next shelf (or a first page).
        m_PenX = Padding;
        m_PenY += m_ShelfHeight + Padding;
        m_ShelfHeight = 0;
    }
    if (m_Pages.empty() || m_PenY + height + Padding > PageSize) {
        m_Pages.push_back(Texture::FromPixels(PageSize, PageSize, nullptr, TextureFilter::Linear));
        // A texture made without pixels has undefined contents; zeroing it keeps the padding
        // between glyphs transparent under linear sampling.
        std::vector<std::uint8_t> clear(static_cast<std::size_t>(PageSize) * PageSize * 4, 0);
        m_Pages.back()->Update(0, 0, PageSize, PageSize, clear.data(), PageSize * 4);
        m_PenX = Padding;
        m_PenY = Padding;
        m_ShelfHeight = 0;
    }
    m_Pages.back()->Update(m_PenX, m_PenY, width, height, static_cast<const std::uint8_t*>(surface->pixels),
                           surface->pitch);
    SDL_FreeSurface(surface);
    const float page = static_cast<float>(PageSize);
    glyph.page = static_cast<int>(m_Pages.size()) - 1;
    glyph.uv = {static_cast<float>(m_PenX) / page, static_cast<float>(m_PenY) / page,
                static_cast<float>(width) / page, static_cast<float>(height) / page};
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    m_PenX += width + Padding;
    m_ShelfHeight = std::max(m_ShelfHeight, height);
    return glyph;
}

float Font::GetKerning(char32_t previous, char32_t next) const {
    // Kerning pairs only mean something within one face.
    TTF_Font* face = FaceFor(previous);
    if (face != FaceFor(next)) {
        return 0.0f;
    }
    return static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face, previous, next));
}

glm::vec2 Font::MeasureText(std::string_view utf8) {
    float widest = 0.0f;
    float line = 0.0f;
    // Empty text still counts as one line, so it measures zero wide and one box high.
    int lines = 1;
    char32_t previous = 0;
    for (std::size_t position = 0; position < utf8.size();) {
        const char32_t code = Utf8::Next(utf8, position);
        if (code == U'\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++lines;
            // Zero means no previous character, so no kerning is applied across a line break.
            previous = 0;
            continue;
        }
        if (previous) {
            line += GetKerning(previous, code);
        }
        line += GetGlyph(code).advance;
        previous = code;
    }
    widest = std::max(widest, line);
    // The last line adds its glyph box, not a full line step: with height 40 and line height 44,
    // three lines give 40 + 2 * 44 = 128.
    return {widest, m_Height + static_cast<float>(lines - 1) * m_LineHeight};
}

}  // namespace engine
