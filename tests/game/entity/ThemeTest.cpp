/*
 * Checks that a stored level number leads to the right fog colour and decorations, and that the
 * colour parser accepts and refuses what it should. The level test boots a separate headless game
 * per case, runs it into the main procedure and inspects the scene; the parser test needs no game.
 */
#include "engine/core/Engine.h"
#include "engine/render/SceneRenderSettings.h"
#include "entity/ThemeComponent.h"
#include "entity/VisualEntities.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/ServiceComponents.h"
#include "tests/game/support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tervane::GameEntry;

// Themes 1 and 3 share a fog colour, so the decorations are what tells them apart. Level 14 lies 2
// past the twelve rows, lands on row 2 and so looks like level 2.
TEST(Themes, EachLevelTakesTheFogOfItsThemeAndThemeThreeItsDecorations) {
    // stored level -> fog colour of its theme (the level table cycles themes 1, 2, 3), decorations shown
    struct Case {
        int level;
        const char* fog;
        bool decorations;
    };
    const Case cases[] = {
        {1, "#70D6FF", false},
        {2, "#BDECFF", false},
        {3, "#70D6FF", true},
        {14, "#BDECFF", false},  // row 2 of 12
    };
    for (const Case& c : cases) {
        tervane::test::HeadlessGame::Options options;
        options.initialSettings = "{\"Setting.GameLevel\": " + std::to_string(c.level) + "}";
        // Lives for one pass of the loop, so each game is destroyed before the next is built;
        // GameEntry and Engine::Current are reached statically and must refer to the current one.
        tervane::test::HeadlessGame game(options);
        for (int i = 0; i < 300 && dynamic_cast<tervane::ProcedureMain*>(GameEntry::Procedure()->CurrentProcedure()) ==
                                       nullptr;
             ++i) {
            game.Step();
        }
        game.Step(2);
        auto* settings = engine::Engine::Current()->GetWorld().FindObjectOfType<engine::SceneRenderSettings>();
        ASSERT_NE(settings, nullptr);
        // The expected value comes from the same parser class, so the other test pins down
        // independently what that parser returns.
        const auto expected = tervane::ThemeComponent::ParseHtmlColor(c.fog);
        ASSERT_TRUE(expected);
        EXPECT_EQ(settings->Settings().fogColor, *expected) << "level " << c.level;
        bool decorations = false;
        for (auto* entity : GameEntry::Entity()->GetAllLoadedEntities()) {
            decorations = decorations || dynamic_cast<tervane::Decorations*>(entity) != nullptr;
        }
        EXPECT_EQ(decorations, c.decorations) << "level " << c.level;
    }
}

TEST(Themes, HtmlColoursParseOrAreRefused) {
    EXPECT_EQ(tervane::ThemeComponent::ParseHtmlColor("#FF0000"), glm::vec4(1, 0, 0, 1));
    // Among the refused forms are a missing hash, four digits in place of six, and a letter
    // outside the hex range.
    for (const char* bad : {"FF0000", "#FF00", "#GG0000", ""}) {
        EXPECT_FALSE(tervane::ThemeComponent::ParseHtmlColor(bad)) << bad;
    }
}

}  // namespace
