/*
 * Passes JSON to the feedback loaders and checks the typed steps they return and the wording of
 * their errors. A result is tested with Ok() before its value or its error is read. The second
 * argument is the path of the JSON being parsed; it starts the field names in errors, which then
 * go down to array indexes and single fields. The settings test shows the same paths with the
 * sequence name added.
 */
#include "engine/feedback/FeedbackPlayerSettings.h"
#include "engine/feedback/FeedbackSequence.h"
#include "engine/feedback/FeedbackStep.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <variant>

namespace {

using engine::FeedbackSequence;
using nlohmann::json;

// A sequence with one step made of `fields`.
json OneStep(const std::string& fields) {
    // The argument is the inside of a JSON object without its braces: "time": 0 becomes {"steps":
    // [{"time": 0}]}. Text that is not valid JSON makes parse throw, so callers vary the fields
    // and not the syntax.
    std::string text = R"({"steps": [{)";
    text.append(fields).append("}]}");
    return json::parse(text);
}

TEST(FeedbackSequenceFromJson, ReadsEveryKindOfStepInTimeOrder) {
    const auto result = FeedbackSequence::FromJson(json::parse(R"({"steps": [
        {"time": 0.3, "type": "timeScale", "scale": 0.3, "duration": 0.5},
        {"time": 0.1, "type": "sound", "asset": "Hit"},
        {"type": "burst", "at": "WeaponEffectPoint", "colour": [1, 0.5, 0]},
        {"time": 0.1, "type": "haptic", "pulse": "HeavyImpact"},
        {"time": 0.2, "type": "shake", "amplitude": 0.4}
    ]})"),
                                                   "feed.dash");
    ASSERT_TRUE(result.Ok()) << result.error;
    const auto& steps = result.value->steps;
    // The burst is written third but has no time, which counts as 0, so it comes first. The
    // time-scale step is written first and ends up last, at 0.3 s.
    ASSERT_EQ(steps.size(), 5u);
    // In time order; the sound and the pulse share 0.1 s and keep the order written.
    ASSERT_TRUE(std::holds_alternative<engine::FeedbackBurst>(steps[0].action));
    // Three colour components are enough; alpha is filled in as 1.
    EXPECT_EQ(std::get<engine::FeedbackBurst>(steps[0].action).colour, glm::vec4(1, 0.5f, 0, 1));
    ASSERT_TRUE(std::holds_alternative<engine::FeedbackSound>(steps[1].action));
    // A sound named by its asset leaves the numeric id at 0.
    EXPECT_EQ(std::get<engine::FeedbackSound>(steps[1].action).soundId, 0);
    ASSERT_TRUE(std::holds_alternative<engine::FeedbackHaptic>(steps[2].action));
    EXPECT_EQ(std::get<engine::FeedbackHaptic>(steps[2].action).type, engine::HapticType::HeavyImpact);
    ASSERT_TRUE(std::holds_alternative<engine::FeedbackShake>(steps[3].action));
    // Compared with a fresh FeedbackShake and not with a number, so the test still holds if the
    // default duration changes.
    EXPECT_FLOAT_EQ(std::get<engine::FeedbackShake>(steps[3].action).duration,
                    engine::FeedbackShake{}.duration);
    ASSERT_TRUE(std::holds_alternative<engine::FeedbackTimeScale>(steps[4].action));
    // The JSON gives no restore speed, so normal speed is expected.
    EXPECT_FLOAT_EQ(std::get<engine::FeedbackTimeScale>(steps[4].action).restore, 1.0f);
}

// Unknown keys are errors and are not ignored, which is how the misspelt 'stpes' gets reported by
// name.
TEST(FeedbackSequenceFromJson, ErrorsNameTheFieldPath) {
    struct Case {
        json sequence;
        const char* expected;  // text the error must contain
    };
    // columns: sequence JSON, expected part of the message
    const Case cases[] = {
        {json::parse(R"({"stpes": []})"), "field 'feed.run.stpes': is not a known field"},
        {json::parse(R"({"steps": {}})"), "field 'feed.run.steps': must be an array"},
        {OneStep(R"("time": 0)"), "field 'feed.run.steps[0].type': is required"},
        {OneStep(R"("type": "flash")"), "field 'feed.run.steps[0].type': must be one of"},
        {OneStep(R"("type": "haptic", "time": -1, "pulse": "Success")"), "field 'feed.run.steps[0].time'"},
        {OneStep(R"("type": "sound")"), "field 'feed.run.steps[0]': a sound step needs exactly one of"},
        {OneStep(R"("type": "sound", "id": 3, "asset": "Hit")"), "needs exactly one of 'id' and 'asset'"},
        {OneStep(R"("type": "sound", "id": 3, "volume": 1.5)"), "field 'feed.run.steps[0].volume'"},
        {OneStep(R"("type": "burst", "count": 0)"), "field 'feed.run.steps[0].count'"},
        {OneStep(R"("type": "burst", "colour": [1, 2, 0])"), "field 'feed.run.steps[0].colour[1]'"},
        {OneStep(R"("type": "burst", "colour": "red")"),
         "field 'feed.run.steps[0].colour': must be an array"},
        {OneStep(R"("type": "shake", "duration": 0)"),
         "field 'feed.run.steps[0].duration': must be positive"},
        {OneStep(R"("type": "haptic", "pulse": "heavyImpact")"), "field 'feed.run.steps[0].pulse'"},
        {OneStep(R"("type": "timeScale", "scale": 0.5, "duration": 0.3, "volume": 1)"),
         "field 'feed.run.steps[0].volume': is not a known field"},  // a field of another step type
    };
    for (const Case& c : cases) {
        const auto result = FeedbackSequence::FromJson(c.sequence, "feed.run");
        ASSERT_FALSE(result.Ok()) << c.sequence.dump();
        // A substring match lets a row give just the path where the wording does not matter.
        // Indexes count from zero: colour[1] is the second component, whose value 2 is rejected.
        EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
    }
}

TEST(FeedbackPlayerSettingsFromJson, ReadsNamedSequencesAndSkipsNullOnes) {
    const auto settings = engine::FeedbackPlayerSettings::FromJson(
        json::parse(
            R"({"run": {"steps": []}, "parry": null, "dash": {"steps": [{"type": "haptic", "pulse": "Success"}]}})"),
        "feed");
    ASSERT_TRUE(settings.Ok()) << settings.error;
    // 'run' counts even though its step list is empty; the null entry is the one left out.
    EXPECT_EQ(settings.value->sequences.size(), 2u);
    EXPECT_TRUE(settings.value->sequences.contains("dash"));
    EXPECT_FALSE(settings.value->sequences.contains("parry"));

    // One bad step fails the whole load. The pulse must be written in JSON, although a
    // FeedbackHaptic made in code has a default.
    const auto broken = engine::FeedbackPlayerSettings::FromJson(
        json::parse(R"({"dash": {"steps": [{"type": "haptic"}]}})"), "feed");
    ASSERT_FALSE(broken.Ok());
    EXPECT_NE(broken.error.find("field 'feed.dash.steps[0].pulse'"), std::string::npos) << broken.error;
}

}  // namespace
