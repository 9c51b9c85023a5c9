/*
 * Records draw calls as self-contained copies and answers text measurement with simple arithmetic
 * instead of a font. Each draw appends one Call to m_Calls, which the lookups then search or list
 * in drawing order.
 */
#include "engine/ui/RecordingUiPainter.h"

#include "engine/scene/GameObject.h"

#include <algorithm>

namespace engine::ui {

namespace {

// A null object gives an empty name, so a draw without an element is still recorded.
std::string NameOf(const GameObject* object) {
    return object ? object->GetName() : std::string();
}

}  // namespace

std::string RecordingUiPainter::Call::PlainText() const {
    std::string plain;
    if (text) {
        for (const TextRun& run : text->runs) {
            plain += run.text;
        }
    }
    return plain;
}

void RecordingUiPainter::DrawImage(const UiImageDraw& draw) {
    Call call;
    call.object = NameOf(draw.object);
    call.image = draw;
    // The sprite pointer is good only during the call, so it is cleared in the copy and the sprite
    // itself is stored beside it.
    call.image->sprite = nullptr;
    if (draw.sprite) {
        call.sprite = *draw.sprite;
    }
    m_Calls.push_back(std::move(call));
}

void RecordingUiPainter::DrawText(const UiTextDraw& draw) {
    Call call;
    call.object = NameOf(draw.object);
    call.text = draw;
    m_Calls.push_back(std::move(call));
}

glm::vec2 RecordingUiPainter::MeasureText(const std::vector<TextRun>& runs, float maxWidth) const {
    float widest = 0.0f;
    float height = 0.0f;
    float lineWidth = 0.0f;
    float lineHeight = 0.0f;
    // Closes the current line: folds its width into the widest, adds its height to the total and
    // resets both for the next line.
    const auto endLine = [&] {
        widest = std::max(widest, lineWidth);
        height += lineHeight;
        lineWidth = 0.0f;
        lineHeight = 0.0f;
    };
    for (const TextRun& run : runs) {
        for (const char c : run.text) {
            // Makes the count go by code point: a two-byte character such as C3 A9 advances once,
            // because A9 & C0 is 80 and is skipped.
            if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
                continue;  // a UTF-8 continuation byte belongs to the character before
            }
            if (c == '\n') {
                // Takes the run's size even if no character came before, so that a blank line
                // still has height.
                lineHeight = std::max(lineHeight, run.style.size);
                endLine();
                continue;
            }
            const float advance = run.style.size * 0.5f;
            // The lineWidth test lets the first character of a line stay even if it is wider than
            // maxWidth, so no empty lines arise. With size 20 and maxWidth 25, "abc" places a and
            // b (20 wide), breaks before c, and measures 20 by 40.
            if (maxWidth > 0.0f && lineWidth > 0.0f && lineWidth + advance > maxWidth) {
                endLine();
            }
            lineWidth += advance;
            lineHeight = std::max(lineHeight, run.style.size);
        }
    }
    // Closes the last line if it holds anything; text ending in a newline gains no extra line.
    if (lineWidth > 0.0f || lineHeight > 0.0f) {
        endLine();
    }
    return {widest, height};
}

std::vector<std::string> RecordingUiPainter::DrawnObjects() const {
    std::vector<std::string> names;
    for (const Call& call : m_Calls) {
        names.push_back(call.object);
    }
    return names;
}

// The pointer refers into m_Calls, so a later draw or Clear can invalidate it.
const RecordingUiPainter::Call* RecordingUiPainter::Find(std::string_view object) const {
    const auto it = std::find_if(m_Calls.begin(), m_Calls.end(),
                                 [object](const Call& call) { return call.object == object; });
    return it == m_Calls.end() ? nullptr : &*it;
}

}  // namespace engine::ui
