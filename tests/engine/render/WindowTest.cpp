/*
 * Opens a real window with default settings, checks its size and GL context, then opens and closes
 * a second one to show that the first keeps working.
 */
#include "engine/platform/GlContext.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Window, OpensPortraitWithAnEs3Context) {
    std::string error;
    auto window = engine::Window::Create({}, error);
    if (!window) {
        GTEST_SKIP() << "no window: " << error;
    }
    EXPECT_EQ(window->GetSize(), glm::ivec2(450, 800));
    EXPECT_GE(window->GetDrawableSize().x, 450) << "the drawable is at least the window on any screen";
    EXPECT_GE(window->GetPixelScale(), 1.0f);
    EXPECT_GE(window->GetContext().GetVersion(), 30) << window->GetContext().GetVersionString();

    // A second window alongside: SDL counts the users of its video subsystem.
    auto second = engine::Window::Create({}, error);
    ASSERT_TRUE(second) << error;
    // Closed here and not at the end of the scope, so that the first window's context can be tried
    // afterwards.
    second.reset();
    EXPECT_TRUE(window->GetContext().MakeCurrent()) << "the first window lives on after the second closes";
}

}  // namespace
