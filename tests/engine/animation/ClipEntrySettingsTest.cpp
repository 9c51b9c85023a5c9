/*
 * Tests the two steps that turn JSON into a clip entry. `FromJson` reads the fields into settings,
 * or returns an error whose field path begins with the name the caller passes in. `FromSettings`
 * then joins the settings to a loaded clip. Event times meet the clip's length only in the second
 * step, since the JSON holds just the clip's name.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipEntry.h"
#include "engine/animation/ClipEntrySettings.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace {

using engine::ClipEntrySettings;
using engine::FadeMode;
using nlohmann::json;

TEST(ClipEntrySettingsFromJson, ReadsEntriesAndLeavesTheRestAtTheirDefaults) {
    const auto full = ClipEntrySettings::FromJson(
        json::parse(R"({"clip": "Rider/Run", "fadeDuration": 0.1, "fadeMode": "continue", "speed": 1.5,
                        "events": [{"time": 0.6, "function": "SetIdle"}, {"time": 0.2, "function": "Step"}]})"),
        "characterAnimancer.run");
    ASSERT_TRUE(full.Ok()) << full.error;
    EXPECT_EQ(full.value->clip, "Rider/Run");
    EXPECT_FLOAT_EQ(full.value->fadeDuration, 0.1f);
    EXPECT_EQ(full.value->fadeMode, FadeMode::Continue);
    EXPECT_FLOAT_EQ(full.value->speed, 1.5f);
    // The JSON lists 0.6 before 0.2, so finding Step at index 0 shows the events were sorted. The
    // size is asserted first because indexing past the end would be undefined.
    ASSERT_EQ(full.value->events.size(), 2u);
    EXPECT_EQ(full.value->events[0].function, "Step");  // in time order

    const auto defaults = ClipEntrySettings::FromJson(json::parse(R"({"clip": "Rider/Idle"})"), "idle");
    ASSERT_TRUE(defaults.Ok()) << defaults.error;
    // Compared with default-constructed settings rather than a number, so changing the default
    // does not break this test.
    EXPECT_FLOAT_EQ(defaults.value->fadeDuration, ClipEntrySettings{}.fadeDuration);
    EXPECT_EQ(defaults.value->fadeMode, FadeMode::FromStart);

    // A JSON null and an object without fields both parse successfully into an entry that plays
    // nothing.
    for (const char* empty : {"null", "{}"}) {
        const auto entry = ClipEntrySettings::FromJson(json::parse(empty), "beHit");
        ASSERT_TRUE(entry.Ok()) << empty << ": " << entry.error;
        EXPECT_TRUE(entry.value->IsEmpty()) << empty;
    }
}

TEST(ClipEntrySettingsFromJson, ErrorsNameTheFieldPath) {
    struct Case {
        const char* text;
        const char* expected;  // text the error must contain
    };
    // columns: entry JSON, expected part of the message
    const Case cases[] = {
        {R"("Rider/Run")", "field 'horse.run': must be an object"},                         // a bare name
        {R"({"clip": 3})", "field 'horse.run.clip': must be a string"},                     // wrong type
        {R"({"clip": "A", "fadeDuration": -0.1})", "field 'horse.run.fadeDuration'"},       // negative fade
        {R"({"clip": "A", "fadeMode": "crossfade"})", "field 'horse.run.fadeMode'"},        // unknown mode
        {R"({"clip": "A", "speed": -1})", "field 'horse.run.speed'"},                       // backwards
        {R"({"clip": "A", "fade": 0.2})", "field 'horse.run.fade': is not a known field"},  // misspelt
        {R"({"clip": "A", "events": [{"time": 0.1}]})", "field 'horse.run.events[0].function'"},
    };
    for (const Case& c : cases) {
        const auto result = ClipEntrySettings::FromJson(json::parse(c.text), "horse.run");
        ASSERT_FALSE(result.Ok()) << c.text;
        // Only part of the message is matched, so rows that give just a path check which field is
        // blamed, not the wording.
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

TEST(ClipEntryFromSettings, MovesEventsPastTheClipsEndToItsEnd) {
    tervane::test::LogCapture capture;
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Attack";
    clip->length = 0.5f;
    ClipEntrySettings settings;
    settings.clip = "Rider/Attack";
    // The clip lasts 0.5 s: the event at 0.2 stays where it is, while the one at 0.9 is moved to
    // 0.5 instead of being dropped.
    settings.events = {{0.2f, "Hit"}, {0.9f, "SetIdle"}};

    const engine::ClipEntry entry = engine::ClipEntry::FromSettings(settings, clip);
    ASSERT_EQ(entry.events.size(), 2u);
    EXPECT_FLOAT_EQ(entry.events[0].time, 0.2f);
    EXPECT_FLOAT_EQ(entry.events[1].time, 0.5f);
    EXPECT_TRUE(capture.Contains("'SetIdle'"));
    // Without a clip the entry is empty, even though the settings name one and carry events.
    EXPECT_TRUE(engine::ClipEntry::FromSettings(settings, nullptr).IsEmpty());
}

}  // namespace
