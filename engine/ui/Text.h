#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"
#include "engine/ui/TextSettings.h"

#include <glm/vec2.hpp>

#include <string>
#include <utility>
#include <vector>

namespace engine::ui {

class IUiPainter;

/// A string drawn in the element's rect, read as rich text (see RichText) unless that is switched off.
class Text final : public Graphic {
public:
    ~Text() override;

    /// Sets every field.
    void Apply(const TextSettings& settings);

    /// The string as written, tags included; defaults to empty.
    const std::string& GetText() const { return m_Text; }
    void SetText(std::string text) { m_Text = std::move(text); }

    /// Canvas units; defaults to 28; values below 1 become 1.
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size);

    /// Defaults to UpperLeft.
    TextAlignment GetAlignment() const { return m_Alignment; }
    void SetAlignment(TextAlignment alignment) { m_Alignment = alignment; }

    /// The whole text in bold; defaults to false.
    bool GetBold() const { return m_Bold; }
    void SetBold(bool bold) { m_Bold = bold; }

    /// Whether tags are read; defaults to true.
    bool GetRichText() const { return m_RichText; }
    void SetRichText(bool richText) { m_RichText = richText; }

    /// Whether lines break at the rect's width; defaults to true.
    bool GetWrap() const { return m_Wrap; }
    void SetWrap(bool wrap) { m_Wrap = wrap; }

    /// The runs in canvas units and the text's own colour (no canvas-group alpha).
    std::vector<TextRun> GetRuns() const;

    /// The size the text takes in canvas units, wrapped at the rect's width if it wraps.
    glm::vec2 GetPreferredSize(const IUiPainter& painter) const;

    /// Hands the painter one draw call for this graphic.
    void Paint(IUiPainter& painter, const UiPaintContext& context) const override;

private:
    std::string m_Text;
    int m_FontSize = 28;
    TextAlignment m_Alignment = TextAlignment::UpperLeft;
    bool m_Bold = false;
    bool m_RichText = true;
    bool m_Wrap = true;
};

}  // namespace engine::ui
