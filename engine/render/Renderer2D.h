#pragma once

#include "engine/render/Rect.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font;
class ShaderProgram;
class Texture;

/// One corner of a 2D quad or triangle: screen pixels (top-left origin, y down), texture coordinates
/// (0..1 from the top-left of the picture) and a colour that multiplies the texture.
struct Vertex2D {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
};

/// Where a radial fill starts, as the hand of a clock.
enum class RadialOrigin { Top, Right, Bottom, Left };

/// The drawing layer of the UI: batched, alpha-blended quads in screen pixels over the 3D picture.
/// Between Begin and End, draws are collected in order and sent in as few draw calls as the changes
/// of texture and clip rectangle allow. Needs a current GL context; create after the window.
class Renderer2D {
public:
    /// Compiles the sprite program; null with the reason in `error`.
    static std::unique_ptr<Renderer2D> Create(std::string& error);

    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    /// Starts a batch over a picture `width` x `height` pixels (the window's drawable size). Clears
    /// the clip stack.
    void Begin(int width, int height);

    /// Sends what is left and restores the GL state the 3D renderer expects.
    void End();

    /// Clips everything drawn after it to `rect` intersected with the current clip, until PopClip.
    void PushClip(const Rect& rect);
    void PopClip();

    /// The current clip rectangle (the whole picture when the stack is empty).
    Rect GetClip() const;

    /// A solid rectangle.
    void DrawRect(const Rect& rect, const glm::vec4& color);

    /// `region` of `texture` (0..1 from its top-left; whole picture by default) stretched over `rect`.
    void DrawTexture(const Texture& texture, const Rect& rect, const glm::vec4& color = glm::vec4(1.0f),
                     const Rect& region = {0.0f, 0.0f, 1.0f, 1.0f});

    /// A nine-slice: the corners keep their size, the edges stretch along one axis, the middle along
    /// both. `borders` are left, top, right, bottom in the texture's pixels; they shrink in proportion
    /// when `rect` is smaller than two borders.
    void DrawNineSlice(const Texture& texture, const Rect& rect, const glm::vec4& borders,
                       const glm::vec4& color = glm::vec4(1.0f),
                       const Rect& region = {0.0f, 0.0f, 1.0f, 1.0f});

    /// The part of `rect` swept by a clock hand from `origin` through `amount` (0..1) of a turn,
    /// clockwise or not: a cooldown mask or a round progress bar. Null `texture` fills with `color`.
    void DrawRadialFill(const Texture* texture, const Rect& rect, float amount, RadialOrigin origin,
                        bool clockwise, const glm::vec4& color = glm::vec4(1.0f),
                        const Rect& region = {0.0f, 0.0f, 1.0f, 1.0f});

    /// Any quad, corners in order around it (e.g. rotated sprites). Null `texture` draws plain colour.
    void DrawQuad(const Texture* texture, const std::array<Vertex2D, 4>& corners);

    /// UTF-8 text with the top-left of its first line at `position`; '\n' starts a new line. `scale`
    /// sizes it relative to the font's pixel size.
    void DrawText(Font& font, std::string_view utf8, const glm::vec2& position, const glm::vec4& color,
                  float scale = 1.0f);

    /// Draw calls sent since Begin.
    int GetDrawCalls() const { return m_DrawCalls; }

private:
    Renderer2D() = default;

    void Use(const Texture* texture);
    void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c);
    void Flush();
    void ApplyClip();

    std::unique_ptr<ShaderProgram> m_Program;
    std::unique_ptr<Texture> m_White;
    std::uint32_t m_VertexArray = 0;
    std::uint32_t m_VertexBuffer = 0;

    std::vector<Vertex2D> m_Vertices;
    const Texture* m_Texture = nullptr;
    std::vector<Rect> m_Clips;
    int m_Width = 0;
    int m_Height = 0;
    int m_DrawCalls = 0;
    bool m_InBatch = false;
};

}  // namespace engine
