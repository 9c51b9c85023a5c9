#pragma once

#include "engine/animation/ParseResult.h"
#include "engine/feedback/FeedbackStep.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

/// A feedback sequence: timed steps that a FeedbackPlayer runs when the sequence is played. In a
/// prefab it reads:
///
///     {"steps": [
///       {"time": 0,    "type": "sound",     "id": 30001, "volume": 0.8},    or "asset": "Hit" for id
///       {"time": 0,    "type": "burst",     "at": "WeaponEffectPoint", "count": 12,
///                                           "colour": [1, 0.8, 0.2, 1], "speed": 4},   colour: 3 or 4
///       {"time": 0,    "type": "shake",     "amplitude": 0.3, "frequency": 20, "duration": 0.2},
///       {"time": 0,    "type": "haptic",    "pulse": "HeavyImpact"},
///       {"time": 0.05, "type": "timeScale", "scale": 0.3, "duration": 0.5, "restore": 1}
///     ]}
///
/// Every field but "type" (and the sound's "id" or "asset", exactly one of them) has the default of
/// its step struct; "time" defaults to 0. Unknown fields are errors. Steps run in time order, steps
/// at the same time in the order written.
struct FeedbackSequence {
    std::vector<FeedbackStep> steps;  ///< ordered by time

    /// Reads a sequence found at `path` in a prefab; errors name the field path, e.g.
    /// "field 'feed.dash.steps[2].type': must be one of sound, burst, shake, haptic, timeScale".
    static ParseResult<FeedbackSequence> FromJson(const nlohmann::json& json, const std::string& path);
};

}  // namespace engine
