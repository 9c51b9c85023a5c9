#pragma once

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Where one rasterised character lives in its font's atlas and how it sits on the line.
struct Glyph {
    int page = -1;         ///< atlas page, -1 for a glyph with nothing to draw (a space)
    Rect uv;               ///< region of the page, 0..1 from the top-left
    glm::vec2 size{0.0f};  ///< pixels
    float top = 0.0f;      ///< pixels from the top of the line to the quad (faces share one baseline)
    float advance = 0.0f;  ///< pixels the pen moves on
};

/// A TrueType font at one pixel size (through SDL2_ttf), with its glyphs rasterised on first use into
/// 1024 x 1024 atlas pages of white-with-alpha, so text takes its colour when drawn. It may be a chain of
/// files: each character comes from the first file that has it (Debian's Droid Sans Fallback, for one,
/// has Chinese but no Latin letters). Needs a current GL context.
class Font {
public:
    /// Opens the font file at `pixelSize` (4..256); null with the reason in `error`.
    static std::unique_ptr<Font> Open(const std::string& path, int pixelSize, std::string& error);

    /// Opens a chain of font files, the first one primary; null with the reason if any cannot be opened.
    static std::unique_ptr<Font> Open(const std::vector<std::string>& paths, int pixelSize,
                                      std::string& error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int GetPixelSize() const { return m_PixelSize; }

    /// Distance between baselines of two lines, pixels.
    float GetLineHeight() const { return m_LineHeight; }

    /// Height of a line's glyph box (what a glyph quad spans), pixels.
    float GetHeight() const { return m_Height; }

    /// The glyph of `code`, rasterised on first use; characters the font lacks show its "missing" box.
    const Glyph& GetGlyph(char32_t code);

    /// True if some file of the chain has a glyph for `code`.
    bool HasGlyph(char32_t code) const;

    /// Extra advance between two characters (usually zero or negative), pixels.
    float GetKerning(char32_t previous, char32_t next) const;

    /// Width of the widest line and height of all lines ('\n' breaks lines), pixels at scale 1.
    glm::vec2 MeasureText(std::string_view utf8);

    int GetPageCount() const { return static_cast<int>(m_Pages.size()); }
    const Texture& GetPage(int index) const { return *m_Pages[static_cast<std::size_t>(index)]; }

    static constexpr int PageSize = 1024;

private:
    Font() = default;
    Glyph Rasterise(char32_t code);
    TTF_Font* FaceFor(char32_t code) const;

    std::vector<TTF_Font*> m_Faces;
    bool m_TtfStarted = false;
    float m_Ascent = 0.0f;
    int m_PixelSize = 0;
    float m_LineHeight = 0.0f;
    float m_Height = 0.0f;
    std::unordered_map<char32_t, Glyph> m_Glyphs;
    std::vector<std::unique_ptr<Texture>> m_Pages;
    // Shelf packing on the last page: glyphs go left to right along a shelf as tall as its tallest.
    int m_PenX = 0;
    int m_PenY = 0;
    int m_ShelfHeight = 0;
};

}  // namespace engine
