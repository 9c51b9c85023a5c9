/*
 * Turns the UI toolkit's image and text draws into quads, rectangles and text calls on the 2D
 * batch. An image draw looks up its sprite in the atlases registered by name, then takes one
 * branch by image type; without a sprite it becomes plain colour. Text goes through Layout, which
 * cuts runs into pieces and packs the pieces into lines. MeasureText adds those lines up and
 * DrawText places them, so for the same width both agree on the breaks. An atlas must be
 * registered through SetAtlas before its sprites are drawn, or the draw is skipped.
 */
#include "engine/render/UiPainter.h"

#include "engine/render/Font.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Utf8.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {

constexpr const char* LatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* LatinBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

Rect ToRect(const ui::Rect& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

// Characters between which a line may break without a space: the CJK blocks.
bool IsBreakableGlyph(char32_t code) {
    // These ranges also take in kana and CJK punctuation, so a mark such as U+3002 may begin a
    // line. Hangul syllables start at U+AC00, outside them, so Korean text breaks at spaces only.
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

// Maps fractions of a sprite to texture coordinates inside its region. With region.x 0.5 and width
// 0.25, u0 0.2 and u1 0.6 give x 0.55 and width 0.1.
Rect SubRegion(const Rect& region, float u0, float v0, float u1, float v1) {
    return {region.x + region.width * u0, region.y + region.height * v0, region.width * (u1 - u0),
            region.height * (v1 - v0)};
}

}  // namespace

UiPainter::UiPainter(Renderer2D& batch, Font& font, Font* bold)
    : m_Batch(batch), m_Font(font), m_Bold(bold) {}

void UiPainter::SetAtlas(const std::string& name, const SpriteAtlas* atlas) {
    if (atlas == nullptr) {
        m_Atlases.erase(name);
    } else {
        m_Atlases[name] = atlas;
    }
}

// Font files that do not exist are left out, so the chain can come back empty.
std::vector<std::string> UiPainter::FontChain(const std::string& gameFont, bool bold) {
    std::vector<std::string> chain;
    if (std::filesystem::exists(gameFont)) {
        chain.push_back(gameFont);
    }
    const char* latin = bold ? LatinBoldFont : LatinFont;
    if (std::filesystem::exists(latin)) {
        chain.push_back(latin);
    }
    return chain;
}

void UiPainter::DrawImage(const ui::UiImageDraw& draw) {
    const Texture* texture = nullptr;
    const AtlasSprite* sprite = nullptr;
    if (draw.sprite != nullptr && !draw.sprite->IsEmpty()) {
        const auto atlas = m_Atlases.find(draw.sprite->atlas);
        sprite = atlas == m_Atlases.end() ? nullptr : atlas->second->Find(draw.sprite->name);
        if (sprite == nullptr) {
            // An atlas that is still loading shows nothing rather than a white box.
            std::string key = draw.sprite->atlas;
            key.append("/").append(draw.sprite->name);
            // The insert succeeds only the first time a key is seen, so a sprite drawn in every
            // frame is logged once.
            if (m_Missing.insert(key).second) {
                spdlog::warn("UI sprite '{}' is not in any loaded atlas", key);
            }
            return;
        }
        texture = &atlas->second->GetTexture();
    }
    // Pushed only after the early return above, so that the pop at the end matches the push.
    if (draw.clip) {
        m_Batch.PushClip(ToRect(*draw.clip));
    }
    const Rect region = sprite ? sprite->uv : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    const Rect rect = ToRect(draw.quad.Bounds());

    // Only Simple images follow a turned quad; the other types are drawn in its axis-aligned
    // bounds. Map(0, 0) takes the region's bottom edge because the quad's second coordinate runs
    // up while v runs down.
    if (!draw.quad.IsAxisAligned() && draw.type == ui::ImageType::Simple) {
        // Turned or mirrored: map the texture's corners through the quad.
        const std::array<Vertex2D, 4> corners = {
            Vertex2D{draw.quad.Map(0, 0), {region.x, region.Bottom()}, draw.color},
            Vertex2D{draw.quad.Map(0, 1), {region.x, region.y}, draw.color},
            Vertex2D{draw.quad.Map(1, 1), {region.Right(), region.y}, draw.color},
            Vertex2D{draw.quad.Map(1, 0), {region.Right(), region.Bottom()}, draw.color},
        };
        m_Batch.DrawQuad(texture, corners);
    } else if (draw.type == ui::ImageType::Sliced && texture != nullptr) {
        // Borders on screen: the layout's (already in pixels) or the sprite's scaled to the canvas.
        const glm::vec4 spriteBorder = sprite->border;
        const glm::vec4 screen = draw.sliceBorder ? *draw.sliceBorder : spriteBorder * draw.pixelScale;
        // Texture-side borders come from the sprite. When it has none but the layout gives some,
        // the layout's pixels are scaled back: 12 pixels at pixelScale 1.5 cut 8 texels.
        const glm::vec4 texel = spriteBorder == glm::vec4(0.0f) && draw.sliceBorder
                                    ? *draw.sliceBorder / std::max(draw.pixelScale, 0.001f)
                                    : spriteBorder;
        // left, bottom, right, top; shrunk together when the rect is smaller than two borders.
        const float sx = std::min(1.0f, rect.width / std::max(screen.x + screen.z, 0.001f));
        const float sy = std::min(1.0f, rect.height / std::max(screen.y + screen.w, 0.001f));
        const float xs[4] = {rect.x, rect.x + screen.x * sx, rect.Right() - screen.z * sx, rect.Right()};
        // Screen y grows downwards, so the top border (w) comes first and the bottom one (y) last.
        const float ys[4] = {rect.y, rect.y + screen.w * sy, rect.Bottom() - screen.y * sy, rect.Bottom()};
        const float w = sprite->pixels.width;
        const float h = sprite->pixels.height;
        // With 8-texel borders on a sprite 32 pixels wide the cuts fall at 0, 0.25, 0.75 and 1.
        // These borders are not shrunk by sx, so a squeezed corner still shows all of its art.
        const float us[4] = {0.0f, texel.x / w, 1.0f - texel.z / w, 1.0f};
        const float vs[4] = {0.0f, texel.w / h, 1.0f - texel.y / h, 1.0f};
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                const Rect piece{xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]};
                if (piece.IsEmpty()) {
                    continue;
                }
                m_Batch.DrawTexture(*texture, piece, draw.color,
                                    SubRegion(region, us[column], vs[row], us[column + 1], vs[row + 1]));
            }
        }
    } else if (draw.type == ui::ImageType::Filled && draw.fillMethod == ui::FillMethod::Radial360) {
        static constexpr RadialOrigin Origins[4] = {RadialOrigin::Bottom, RadialOrigin::Right,
                                                    RadialOrigin::Top, RadialOrigin::Left};
        const RadialOrigin origin = Origins[std::clamp(draw.fillOrigin, 0, 3)];
        m_Batch.DrawRadialFill(texture, rect, draw.fillAmount, origin, draw.fillClockwise, draw.color,
                               region);
    } else if (draw.type == ui::ImageType::Filled) {
        const float amount = std::clamp(draw.fillAmount, 0.0f, 1.0f);
        // The rect and its texture range are cut by the same fraction, so the image is uncovered
        // rather than squashed. A rect at x 100, 200 wide, filled 0.25 from the right, becomes 50
        // wide at x 250 and samples u from 0.75 to 1.
        Rect part = rect;
        float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
        if (draw.fillMethod == ui::FillMethod::Horizontal) {
            part.width = rect.width * amount;
            if (draw.fillOrigin == 1) {  // from the right
                part.x = rect.Right() - part.width;
                u0 = 1.0f - amount;
            } else {
                u1 = amount;
            }
        } else {
            part.height = rect.height * amount;
            if (draw.fillOrigin == 1) {  // from the top
                v1 = amount;
            } else {
                part.y = rect.Bottom() - part.height;
                v0 = 1.0f - amount;
            }
        }
        if (!part.IsEmpty()) {
            if (texture) {
                m_Batch.DrawTexture(*texture, part, draw.color, SubRegion(region, u0, v0, u1, v1));
            } else {
                m_Batch.DrawRect(part, draw.color);
            }
        }
    } else if (texture != nullptr) {
        m_Batch.DrawTexture(*texture, rect, draw.color, region);
    } else {
        m_Batch.DrawRect(rect, draw.color);
    }
    if (draw.clip) {
        m_Batch.PopClip();
    }
}

Font& UiPainter::FontFor(const ui::TextStyle& style) const {
    return style.bold && m_Bold ? *m_Bold : m_Font;
}

// Factor from the font's pixel size to the style's: size 24 with a 32-pixel font gives 0.75. Bold
// runs are scaled by the regular font's size too, so the bold font has to be opened at the same
// size.
float UiPainter::Scale(const ui::TextStyle& style) const {
    return style.size / float(std::max(m_Font.GetPixelSize(), 1));
}

// Works in two passes: cutting the runs, then measuring the pieces and filling lines greedily. A
// maxWidth of 0 or less turns wrapping off and leaves only the forced breaks.
std::vector<UiPainter::Line> UiPainter::Layout(const std::vector<ui::TextRun>& runs, float maxWidth) const {
    // Cut the runs into pieces that never break inside: words, spaces, single CJK characters.
    std::vector<Piece> pieces;
    for (const ui::TextRun& run : runs) {
        Piece current{{}, run.style, 0.0f, false, false};
        bool pendingBreak = false;
        auto flush = [&] {
            // An empty piece is kept when it carries a break, which is how blank lines survive:
            // "a\n\nb" becomes a, an empty piece and b, the last two with breakBefore set.
            if (!current.text.empty() || pendingBreak) {
                current.breakBefore = current.breakBefore || pendingBreak;
                pieces.push_back(current);
            }
            current = Piece{{}, run.style, 0.0f, false, false};
            pendingBreak = false;
        };
        std::size_t position = 0;
        while (position < run.text.size()) {
            const std::size_t start = position;
            const char32_t code = Utf8::Next(run.text, position);
            const std::string_view bytes(run.text.data() + start, position - start);
            if (code == U'\n') {
                flush();
                pendingBreak = true;
            } else if (code == U' ' || code == U'\t') {
                if (!current.space) {
                    const bool forced = pendingBreak;
                    flush();
                    current.breakBefore = forced;
                    current.space = true;
                }
                current.text.append(" ");
            } else if (IsBreakableGlyph(code)) {
                const bool forced = pendingBreak;
                flush();
                current.breakBefore = forced;
                current.text.append(bytes);
                flush();
            } else {
                if (current.space) {
                    flush();
                }
                current.text.append(bytes);
            }
        }
        // Pieces end with their run, so a line may break where two runs meet, even inside a word.
        // A trailing newline becomes an empty piece that opens the line for the next run.
        flush();
    }

    std::vector<Line> lines(1);
    for (Piece& piece : pieces) {
        const float scale = Scale(piece.style);
        Font& font = FontFor(piece.style);
        piece.width = piece.text.empty() ? 0.0f : font.MeasureText(piece.text).x * scale;
        const float height = font.GetLineHeight() * scale;
        Line* line = &lines.back();
        // A piece wider than maxWidth is not split, and spaces may hang over the edge. The half
        // pixel is slack for rounding: at maxWidth 100, a line of 60 takes a piece of 40.4 but not
        // one of 40.6.
        const bool overflows = maxWidth > 0.0f && !line->pieces.empty() && !piece.space &&
                               line->width + piece.width > maxWidth + 0.5f;
        if (piece.breakBefore || overflows) {
            lines.emplace_back();
            // Adding a line may move the others in memory, so the pointer is taken again.
            line = &lines.back();
        }
        if (piece.space && line->pieces.empty() && !piece.breakBefore) {
            // A wrapped line does not start with the space that broke it.
            if (lines.size() > 1) {
                continue;
            }
        }
        // Done before the empty check, so that a blank line gets the height of its own style.
        line->height = std::max(line->height, height);
        if (!piece.text.empty()) {
            line->width += piece.width;
            line->pieces.push_back(piece);
        }
    }
    for (Line& line : lines) {
        // Trailing spaces are dropped so that centred and right-aligned lines sit by their visible
        // text; MeasureText leaves them out too.
        while (!line.pieces.empty() && line.pieces.back().space) {
            line.width -= line.pieces.back().width;
            line.pieces.pop_back();
        }
        // Catches lines that received no piece, as with no runs at all or ahead of a leading
        // newline; they still take up a line's height.
        if (line.height == 0.0f) {
            line.height = m_Font.GetLineHeight() * (runs.empty() ? 1.0f : Scale(runs.front().style));
        }
    }
    return lines;
}

glm::vec2 UiPainter::MeasureText(const std::vector<ui::TextRun>& runs, float maxWidth) const {
    glm::vec2 size(0.0f);
    for (const Line& line : Layout(runs, maxWidth)) {
        size.x = std::max(size.x, line.width);
        size.y += line.height;
    }
    return size;
}

void UiPainter::DrawText(const ui::UiTextDraw& draw) {
    const Rect rect = ToRect(draw.quad.Bounds());
    const std::vector<Line> lines = Layout(draw.runs, draw.wrap ? rect.width : 0.0f);
    float total = 0.0f;
    for (const Line& line : lines) {
        total += line.height;
    }
    const int alignment = static_cast<int>(draw.alignment);
    // The value counts row by row from the upper left: 5 gives column 2 and row 1, the middle
    // right.
    const int column = alignment % 3;  // left, centre, right
    const int row = alignment / 3;     // upper, middle, lower
    float y = rect.y + (row == 0 ? 0.0f : row == 1 ? (rect.height - total) * 0.5f : rect.height - total);
    if (draw.clip) {
        m_Batch.PushClip(ToRect(*draw.clip));
    }
    for (const Line& line : lines) {
        float x = rect.x + (column == 0   ? 0.0f
                            : column == 1 ? (rect.width - line.width) * 0.5f
                                          : rect.width - line.width);
        for (const Piece& piece : line.pieces) {
            const float scale = Scale(piece.style);
            Font& font = FontFor(piece.style);
            // Pieces share the line's baseline: smaller ones sit lower in a taller line.
            const float drop = line.height - font.GetLineHeight() * scale;
            // Only the drawing position is rounded to whole pixels; x keeps its fraction, so
            // rounding errors do not pile up along the line.
            const glm::vec2 at(std::round(x), std::round(y + drop));
            m_Batch.DrawText(font, piece.text, at, piece.style.color, scale);
            if (piece.style.bold && m_Bold == nullptr) {
                m_Batch.DrawText(font, piece.text, at + glm::vec2(1.0f, 0.0f), piece.style.color, scale);
            }
            x += piece.width;
        }
        y += line.height;
    }
    if (draw.clip) {
        m_Batch.PopClip();
    }
}

}  // namespace engine
