#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/FadeMode.h"
#include "engine/animation/ParseResult.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

/// One clip entry as a prefab describes it: which clip asset to play and how to fade to it. In JSON:
///
///     {"clip": "Rider/Run", "fadeDuration": 0.25, "fadeMode": "fromStart", "speed": 1,
///      "events": [{"time": 0.4, "function": "SetIdle"}]}
///
/// Every field is optional; null, {} or an entry without "clip" is an empty entry, which plays
/// nothing. "fadeMode" is "fromStart" or "continue". The events join the clip's own.
struct ClipEntrySettings {
    std::string clip;            ///< clip asset name; empty for an empty entry
    float fadeDuration = 0.25f;  ///< seconds of game time, >= 0; 0 switches at once
    FadeMode fadeMode = FadeMode::FromStart;
    float speed = 1.0f;             ///< playback rate, >= 0; 1 is the clip's own pace
    std::vector<ClipEvent> events;  ///< extra events, ordered by time

    /// True when the entry names no clip.
    bool IsEmpty() const { return clip.empty(); }

    /// Reads an entry found at `path` in a prefab (the path prefixes every error message, e.g.
    /// "field 'horseAnimancer.run.fadeDuration': must not be negative"). Unknown fields are errors.
    static ParseResult<ClipEntrySettings> FromJson(const nlohmann::json& json, const std::string& path);
};

}  // namespace engine
