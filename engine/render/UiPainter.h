#pragma once

#include "engine/ui/IUiPainter.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class Renderer2D;
class SpriteAtlas;

/// Paints the UI toolkit's draws with the 2D batch: images from sprite atlases (whole, nine-sliced,
/// filled horizontally, vertically or radially) or as plain colour, and rich text laid out in lines
/// (broken at '\n', and at spaces or between CJK characters when the text wraps). Call between the
/// batch's Begin and End. The batch, the fonts and the atlases must outlive the painter.
class UiPainter final : public ui::IUiPainter {
public:
    /// Draws text with `font`, and bold runs with `bold` when given (otherwise the regular face drawn
    /// twice, a pixel apart).
    UiPainter(Renderer2D& batch, Font& font, Font* bold = nullptr);

    /// Makes sprites of atlas `name` ("SpriteAtlas_NormalUI") drawable; null removes it.
    void SetAtlas(const std::string& name, const SpriteAtlas* atlas);

    /// The font files to open for the UI: the game's font, then a Latin font where the machine has
    /// one (the game's font covers Chinese only).
    static std::vector<std::string> FontChain(const std::string& gameFont, bool bold = false);

    void DrawImage(const ui::UiImageDraw& draw) override;
    void DrawText(const ui::UiTextDraw& draw) override;
    glm::vec2 MeasureText(const std::vector<ui::TextRun>& runs, float maxWidth) const override;

private:
    struct Piece {
        std::string text;
        ui::TextStyle style;
        float width = 0.0f;
        bool breakBefore = false;  ///< a forced line break before it
        bool space = false;        ///< whitespace that may vanish at a line end
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0.0f;
        float height = 0.0f;
    };

    Font& FontFor(const ui::TextStyle& style) const;
    float Scale(const ui::TextStyle& style) const;
    std::vector<Line> Layout(const std::vector<ui::TextRun>& runs, float maxWidth) const;

    Renderer2D& m_Batch;
    Font& m_Font;
    Font* m_Bold;
    std::map<std::string, const SpriteAtlas*, std::less<>> m_Atlases;
    std::set<std::string, std::less<>> m_Missing;  // sprites already reported as missing
};

}  // namespace engine
