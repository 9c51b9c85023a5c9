#pragma once

#include "engine/platform/Window.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

#include <glm/common.hpp>
#include <glm/vec4.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

namespace tervane::test {

/// A hidden window with a GL context and a renderer, small enough for the software rasteriser to be
/// quick. Skips the test (with the reason) where no GL ES 3.0 context can be had; the test
/// environment sets SDL_VIDEODRIVER=offscreen, which gives one through Mesa's EGL here.
class GlFixture : public ::testing::Test {
protected:
    static constexpr int Width = 90;
    static constexpr int Height = 160;

    void SetUp() override {
        engine::WindowSettings settings;
        settings.width = Width;
        settings.height = Height;
        settings.hidden = true;
        settings.vsync = false;
        std::string error;
        m_Window = engine::Window::Create(settings, error);
        if (!m_Window) {
            GTEST_SKIP() << "no GL ES 3.0 context: " << error;
        }
        m_Renderer = engine::Renderer::Create(*m_Window, error);
        ASSERT_TRUE(m_Renderer) << error;
    }

    void TearDown() override {
        m_World.reset();
        m_Renderer.reset();
        m_Window.reset();
    }

    /// The picture drawn so far, rows from the top.
    engine::Image Capture() const { return m_Renderer->ReadPixels(); }

    // The world goes first on tear-down, then the GL objects, then the context.
    std::unique_ptr<engine::Window> m_Window;
    std::unique_ptr<engine::Renderer> m_Renderer;
    std::unique_ptr<engine::World> m_World = std::make_unique<engine::World>();
};

/// A colour in 0..1 as the bytes the picture holds.
inline glm::u8vec4 Bytes(const glm::vec4& color) {
    return glm::u8vec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f));
}

/// Every channel within `tolerance` of the other's.
inline bool Near(const glm::u8vec4& a, const glm::u8vec4& b, int tolerance = 2) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(int(a[i]) - int(b[i])) > tolerance) {
            return false;
        }
    }
    return true;
}

/// Perceived brightness, 0..255.
inline float Luma(const glm::u8vec4& c) {
    return 0.299f * float(c.r) + 0.587f * float(c.g) + 0.114f * float(c.b);
}

}  // namespace tervane::test

namespace glm {
// So that failing pixel checks print their channels.
inline std::ostream& operator<<(std::ostream& out, const u8vec4& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
}  // namespace glm
