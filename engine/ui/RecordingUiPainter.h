#pragma once

#include "engine/ui/IUiPainter.h"
#include "engine/ui/UiSprite.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui {

/// A painter that keeps every call, for tests and tools. Its text measure is a stand-in: each
/// character is half its size wide, each line as high as its largest size, lines broken at whole
/// characters.
class RecordingUiPainter final : public IUiPainter {
public:
    /// One painter call; exactly one of `image` and `text` is set.
    struct Call {
        std::string object;                ///< name of the element drawn
        std::optional<UiImageDraw> image;  ///< its `sprite` pointer is cleared: see `sprite`
        std::optional<UiSprite> sprite;    ///< copy of the image's sprite, if it had one
        std::optional<UiTextDraw> text;

        /// The text's runs joined, without styles; empty for an image.
        std::string PlainText() const;
    };

    /// Keeps a copy of the call.
    void DrawImage(const UiImageDraw& draw) override;
    /// Keeps a copy of the call.
    void DrawText(const UiTextDraw& draw) override;
    /// The stand-in measure described above.
    glm::vec2 MeasureText(const std::vector<TextRun>& runs, float maxWidth) const override;

    /// The calls so far, in order.
    const std::vector<Call>& GetCalls() const { return m_Calls; }

    /// The element names of the calls so far, in order.
    std::vector<std::string> DrawnObjects() const;

    /// The first call that drew the named element, or null.
    const Call* Find(std::string_view object) const;

    /// Forgets the calls so far.
    void Clear() { m_Calls.clear(); }

private:
    std::vector<Call> m_Calls;
};

}  // namespace engine::ui
