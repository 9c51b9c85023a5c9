/*
 * Queues coloured, textured triangles on the CPU and streams them to OpenGL in painting order. The
 * shape and text methods turn their input into quads or a fan, which gather in m_Vertices. Use and
 * the clip methods flush that list before they change the texture or the scissor box, because
 * queued vertices are drawn with whatever state is current at the flush. Begin sets the program,
 * uniforms and GL state that the flushes rely on, and End sends the rest and puts depth and
 * blending back. A queued texture is held by raw pointer, so it must stay alive until its
 * triangles are flushed.
 */
#include "engine/render/Renderer2D.h"

#include "engine/render/Font.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"
#include "engine/render/Utf8.h"

#include <epoxy/gl.h>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

// A point of `rect` given in -1..1 across it (y down), with the matching point of `region`.
Vertex2D At(const Rect& rect, const Rect& region, const glm::vec2& unit, const glm::vec4& color) {
    // Moves -1..1 to 0..1, so {0, 0} becomes 0.5, 0.5: the centre of both the rectangle and the
    // region.
    const glm::vec2 t = (unit + 1.0f) * 0.5f;
    return {{rect.x + t.x * rect.width, rect.y + t.y * rect.height},
            {region.x + t.x * region.width, region.y + t.y * region.height},
            color};
}

}  // namespace

std::unique_ptr<Renderer2D> Renderer2D::Create(std::string& error) {
    // The constructor is private, which std::make_unique could not reach.
    std::unique_ptr<Renderer2D> batch(new Renderer2D());
    batch->m_Program =
        ShaderProgram::Create("sprite", shader_sources::SpriteVertex, shader_sources::SpriteFragment, error);
    if (!batch->m_Program) {
        return nullptr;
    }
    // One opaque white texel leaves the vertex colour unchanged, so plain fills can use the same
    // program and vertex format as textured ones.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    batch->m_White = Texture::FromPixels(1, 1, white, TextureFilter::Nearest);
    GLuint vao = 0;
    GLuint vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    batch->m_VertexArray = vao;
    batch->m_VertexBuffer = vbo;
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    // The vertex array records the buffer bound at this call, so vbo has to be bound before the
    // attributes are described. The offsets are bytes into one Vertex2D.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
    return batch;
}

// GL ignores the name 0 when deleting, so an object abandoned by a failed Create can be destroyed
// too. The context must still be current.
Renderer2D::~Renderer2D() {
    GLuint vbo = m_VertexBuffer;
    glDeleteBuffers(1, &vbo);
    GLuint vao = m_VertexArray;
    glDeleteVertexArrays(1, &vao);
}

void Renderer2D::Begin(int width, int height) {
    if (m_InBatch) {
        spdlog::warn("Renderer2D::Begin inside a batch; ending the open one first");
        // The open batch is sent while its own size, clips and viewport still apply.
        End();
    }
    m_InBatch = true;
    m_Width = std::max(width, 1);
    m_Height = std::max(height, 1);
    m_DrawCalls = 0;
    m_Clips.clear();
    m_Vertices.clear();
    // Use compares pointers only, so a pointer kept from the last batch could match a new texture
    // at the same address.
    m_Texture = nullptr;
    glViewport(0, 0, m_Width, m_Height);
    // Painting order alone decides what is on top. Culling is off because triangles may wind
    // either way, as the radial fan does when it runs counter-clockwise.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Colour blends by alpha; the picture's own alpha accumulates coverage (for screenshots).
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Flush does not select the program again, so another program made current inside a batch
    // would draw the queued triangles.
    m_Program->Use();
    m_Program->Set("u_Target", glm::vec2(static_cast<float>(m_Width), static_cast<float>(m_Height)));
    m_Program->Set("u_Texture", 0);
    ApplyClip();
}

void Renderer2D::End() {
    if (!m_InBatch) {
        return;
    }
    // The last triangles still need the batch's blending and scissor box, so they go out before
    // the state is restored.
    Flush();
    m_InBatch = false;
    // A clip left on the stack must not reach later passes, since the scissor box also limits
    // glClear, just as the depth mask limits a depth clear.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

Rect Renderer2D::GetClip() const {
    if (m_Clips.empty()) {
        return {0.0f, 0.0f, static_cast<float>(m_Width), static_cast<float>(m_Height)};
    }
    return m_Clips.back();
}

void Renderer2D::PushClip(const Rect& rect) {
    // Triangles queued so far belong to the old clip and must be drawn before it changes.
    Flush();
    // Each entry is stored already intersected with the one below, so the top alone is the
    // effective clip and a pop brings the outer one back. Spans 0..100 and then 50..150 leave
    // 50..100.
    m_Clips.push_back(Rect::Intersect(GetClip(), rect));
    ApplyClip();
}

void Renderer2D::PopClip() {
    if (m_Clips.empty()) {
        spdlog::warn("Renderer2D::PopClip without a PushClip");
        return;
    }
    Flush();
    m_Clips.pop_back();
    ApplyClip();
}

void Renderer2D::ApplyClip() {
    if (m_Clips.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // Scissor boxes count from the bottom-left; whole pixels, covering every partly clipped one.
    const Rect& clip = m_Clips.back();
    // Rounding outwards keeps partly covered pixels: a clip from x 10.4 to 15.6 becomes 10..16,
    // six pixels wide.
    const int left = static_cast<int>(std::floor(clip.x));
    const int top = static_cast<int>(std::floor(clip.y));
    const int right = static_cast<int>(std::ceil(clip.Right()));
    const int bottom = static_cast<int>(std::ceil(clip.Bottom()));
    glEnable(GL_SCISSOR_TEST);
    // Flips y: in a picture 600 high, a clip whose bottom is at 200 starts at 400 from below. A
    // negative size would be a GL error, while a size of 0 lets nothing through.
    glScissor(left, m_Height - bottom, std::max(right - left, 0), std::max(bottom - top, 0));
}

void Renderer2D::Use(const Texture* texture) {
    const Texture* wanted = texture ? texture : m_White.get();
    if (wanted != m_Texture) {
        // Flush draws with m_Texture, so it has to run before the new texture is stored.
        Flush();
        m_Texture = wanted;
    }
}

void Renderer2D::AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
    m_Vertices.insert(m_Vertices.end(), {a, b, c});
}

void Renderer2D::Flush() {
    // Without a texture nothing can have been drawn yet in this batch. The list is emptied on both
    // paths, so no vertex is sent twice or carried over.
    if (m_Vertices.empty() || !m_Texture) {
        m_Vertices.clear();
        return;
    }
    m_Texture->Bind(0);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_VertexBuffer);
    // Specifying the whole store anew lets the driver hand out fresh memory instead of waiting for
    // a draw that still reads the previous contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Vertices.size() * sizeof(Vertex2D)),
                 m_Vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_Vertices.size()));
    ++m_DrawCalls;
    m_Vertices.clear();
}

void Renderer2D::DrawQuad(const Texture* texture, const std::array<Vertex2D, 4>& corners) {
    if (!m_InBatch) {
        spdlog::warn("Renderer2D draw outside Begin/End is ignored");
        return;
    }
    // Blending keeps the picture as it was under a fully transparent quad (a form's invisible
    // touch area): it would cost a screenful of pixels for nothing.
    if (corners[0].color.a <= 0.0f && corners[1].color.a <= 0.0f && corners[2].color.a <= 0.0f &&
        corners[3].color.a <= 0.0f) {
        return;
    }
    // The texture is chosen before any vertex is added, because Use may flush and the new vertices
    // must not go out with the old texture.
    Use(texture);
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run around
    // the quad; a crossed order would make them overlap and leave a gap.
    AddTriangle(corners[0], corners[1], corners[2]);
    AddTriangle(corners[0], corners[2], corners[3]);
}

void Renderer2D::DrawRect(const Rect& rect, const glm::vec4& color) {
    // The texture coordinates do not matter here, as they all land on the single white texel.
    DrawQuad(nullptr,
             {Vertex2D{{rect.x, rect.y}, {0, 0}, color}, Vertex2D{{rect.Right(), rect.y}, {1, 0}, color},
              Vertex2D{{rect.Right(), rect.Bottom()}, {1, 1}, color},
              Vertex2D{{rect.x, rect.Bottom()}, {0, 1}, color}});
}

void Renderer2D::DrawTexture(const Texture& texture, const Rect& rect, const glm::vec4& color,
                             const Rect& region) {
    DrawQuad(&texture, {Vertex2D{{rect.x, rect.y}, {region.x, region.y}, color},
                        Vertex2D{{rect.Right(), rect.y}, {region.Right(), region.y}, color},
                        Vertex2D{{rect.Right(), rect.Bottom()}, {region.Right(), region.Bottom()}, color},
                        Vertex2D{{rect.x, rect.Bottom()}, {region.x, region.Bottom()}, color}});
}

void Renderer2D::DrawNineSlice(const Texture& texture, const Rect& rect, const glm::vec4& borders,
                               const glm::vec4& color, const Rect& region) {
    const float texWidth = static_cast<float>(std::max(texture.GetWidth(), 1));
    const float texHeight = static_cast<float>(std::max(texture.GetHeight(), 1));
    glm::vec4 screen = glm::max(borders, glm::vec4(0.0f));  // left, top, right, bottom in pixels
    // Taken before the borders shrink, so a squeezed corner still shows its whole piece of the
    // picture. A border of 16 in a texture 64 wide gives 0.25, a fraction of the whole texture and
    // not of the region.
    const glm::vec4 uv = screen / glm::vec4(texWidth, texHeight, texWidth, texHeight);
    // Borders of 16 and 16 in a width of 24 shrink by 0.75 to 12 each, which leaves the middle
    // column empty. The second test prevents a division by zero when both borders are 0 and the
    // width is negative.
    if (screen.x + screen.z > rect.width && screen.x + screen.z > 0.0f) {
        const float shrink = rect.width / (screen.x + screen.z);
        screen.x *= shrink;
        screen.z *= shrink;
    }
    if (screen.y + screen.w > rect.height && screen.y + screen.w > 0.0f) {
        const float shrink = rect.height / (screen.y + screen.w);
        screen.y *= shrink;
        screen.w *= shrink;
    }
    // Four cut lines per axis bound three columns and three rows; cell i lies between lines i and
    // i + 1 on screen and in the texture alike.
    const float xs[4] = {rect.x, rect.x + screen.x, rect.Right() - screen.z, rect.Right()};
    const float ys[4] = {rect.y, rect.y + screen.y, rect.Bottom() - screen.w, rect.Bottom()};
    const float us[4] = {region.x, region.x + uv.x, region.Right() - uv.z, region.Right()};
    const float vs[4] = {region.y, region.y + uv.y, region.Bottom() - uv.w, region.Bottom()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A border of 0 or a middle squeezed away gives a cell without area, which needs no
            // quad.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            DrawTexture(texture, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                        color, {us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]});
        }
    }
}

void Renderer2D::DrawRadialFill(const Texture* texture, const Rect& rect, float amount, RadialOrigin origin,
                                bool clockwise, const glm::vec4& color, const Rect& region) {
    // Written as a negation so that NaN is turned away as well.
    if (!(amount > 0.0f) || color.a <= 0.0f) {
        return;
    }
    // A full turn is just the rectangle, and DrawQuad makes its own check for an open batch.
    if (amount >= 1.0f) {
        DrawQuad(texture, {At(rect, region, {-1, -1}, color), At(rect, region, {1, -1}, color),
                           At(rect, region, {1, 1}, color), At(rect, region, {-1, 1}, color)});
        return;
    }
    if (!m_InBatch) {
        spdlog::warn("Renderer2D draw outside Begin/End is ignored");
        return;
    }
    // Angles are clock angles in degrees: 0 at the top, growing clockwise on screen. The swept area is
    // a fan from the centre to the rectangle's edge, broken at the corners so every piece is exact.
    const float base = 90.0f * static_cast<float>(origin);
    const float sign = clockwise ? 1.0f : -1.0f;
    const float sweep = amount * 360.0f;
    // Steps are degrees travelled from the origin in the direction of the sweep, not clock angles.
    std::vector<float> steps = {0.0f, sweep};
    for (int corner = 0; corner < 4; ++corner) {
        // Angles are taken in the -1..1 square, where the corners sit at 45, 135, 225 and 315
        // whatever the rectangle's proportions; At does the stretching afterwards.
        const float clockAngle = 45.0f + 90.0f * static_cast<float>(corner);
        // Adding 720 keeps the dividend positive, since fmod keeps its sign. From Right, the
        // corner at 45 lies 315 degrees along clockwise and 45 counter-clockwise. Half a turn
        // clockwise from Right passes the corners at 45 and 135, giving steps 0, 45, 135, 180 and
        // three triangles.
        const float along = std::fmod((clockAngle - base) * sign + 720.0f, 360.0f);
        if (along > 0.0f && along < sweep) {
            steps.push_back(along);
        }
    }
    // The corners were visited in clock order, which need not be the order in which the sweep
    // meets them.
    std::sort(steps.begin(), steps.end());
    const auto edgePoint = [&](float along) {
        const float angle = glm::radians(base + sign * along);
        const glm::vec2 direction(std::sin(angle), -std::cos(angle));
        // Dividing by the larger component pushes the point out to the square's edge: 45 degrees
        // gives (1, -1), the top right corner. That component is at least about 0.7, so it is
        // never zero.
        return direction / std::max(std::abs(direction.x), std::abs(direction.y));
    };
    Use(texture);
    const Vertex2D centre = At(rect, region, {0, 0}, color);
    for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
        AddTriangle(centre, At(rect, region, edgePoint(steps[i]), color),
                    At(rect, region, edgePoint(steps[i + 1]), color));
    }
}

void Renderer2D::DrawText(Font& font, std::string_view utf8, const glm::vec2& position,
                          const glm::vec4& color, float scale) {
    if (!m_InBatch) {
        spdlog::warn("Renderer2D draw outside Begin/End is ignored");
        return;
    }
    // At scale 1 the pen stays on whole pixels so glyphs map texel to pixel and stay crisp.
    const bool snap = scale == 1.0f;
    glm::vec2 pen = snap ? glm::round(position) : position;
    char32_t previous = 0;
    for (std::size_t cursor = 0; cursor < utf8.size();) {
        // The loop header has no step of its own; it depends on Next to move the cursor past the
        // character it reads.
        const char32_t code = Utf8::Next(utf8, cursor);
        if (code == U'\n') {
            // A new line starts at the given x, rounded like the first line, and clearing
            // `previous` stops kerning from reaching across the break.
            pen.x = snap ? std::round(position.x) : position.x;
            pen.y += font.GetLineHeight() * scale;
            previous = 0;
            continue;
        }
        if (previous) {
            pen.x += font.GetKerning(previous, code) * scale;
        }
        const Glyph& glyph = font.GetGlyph(code);
        // A glyph with a negative page draws nothing but still advances the pen. Neighbouring
        // glyphs on different pages cost a flush, as each page is its own texture.
        if (glyph.page >= 0) {
            DrawTexture(font.GetPage(glyph.page), {pen.x, pen.y, glyph.size.x * scale, glyph.size.y * scale},
                        color, glyph.uv);
        }
        pen.x += glyph.advance * scale;
        previous = code;
    }
}

}  // namespace engine
