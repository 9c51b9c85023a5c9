/*
 * Turns the string and its style into runs, then measures or paints them. GetRuns feeds both
 * GetPreferredSize and Paint and rebuilds the runs on each call, so the setters have no cache to
 * invalidate. Sizes stay in canvas units until Paint converts its own copy to screen pixels.
 */
#include "engine/ui/Text.h"

#include "engine/ui/IUiPainter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

#include <algorithm>

namespace engine::ui {

Text::~Text() = default;

void Text::Apply(const TextSettings& settings) {
    m_Text = settings.text;
    // Goes through the setter so that a size below 1 is raised here too.
    SetFontSize(settings.fontSize);
    SetColor(settings.color);
    m_Alignment = settings.alignment;
    m_Bold = settings.bold;
    m_RichText = settings.richText;
    m_Wrap = settings.wrap;
    SetRaycastTarget(settings.raycastTarget);
}

void Text::SetFontSize(int size) {
    m_FontSize = std::max(size, 1);
}

std::vector<TextRun> Text::GetRuns() const {
    const TextStyle base{GetColor(), static_cast<float>(m_FontSize), m_Bold};
    if (m_RichText) {
        return RichText::Parse(m_Text, base);
    }
    if (m_Text.empty()) {
        return {};
    }
    return {TextRun{m_Text, base}};
}

glm::vec2 Text::GetPreferredSize(const IUiPainter& painter) const {
    const RectTransform* rect = GetRectTransform();
    // The width passed is 0 when wrapping is off or the element has no rect.
    const float maxWidth = m_Wrap && rect ? rect->GetRect().width : 0.0f;
    return painter.MeasureText(GetRuns(), maxWidth);
}

void Text::Paint(IUiPainter& painter, const UiPaintContext& context) const {
    UiTextDraw draw;
    draw.object = GetGameObject();
    draw.quad = context.quad;
    draw.runs = GetRuns();
    for (TextRun& run : draw.runs) {
        // A size of 28 at a pixelScale of 1.5 becomes 42 pixels. Scaling run by run also covers
        // sizes set by tags.
        run.style.size *= context.pixelScale;
        run.style.color.a *= context.alpha;
    }
    draw.alignment = m_Alignment;
    draw.wrap = m_Wrap;
    draw.clip = context.clip;
    draw.pixelScale = context.pixelScale;
    painter.DrawText(draw);
}

}  // namespace engine::ui
