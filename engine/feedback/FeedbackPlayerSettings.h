#pragma once

#include "engine/animation/ParseResult.h"
#include "engine/feedback/FeedbackSequence.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace engine {

/// The named feedback sequences of one character, as its prefab lists them: a JSON object from
/// sequence name to sequence, e.g. {"run": {"steps": [...]}, "dash": {"steps": [...]}}. A name whose
/// value is null has no sequence.
struct FeedbackPlayerSettings {
    std::map<std::string, FeedbackSequence> sequences;

    /// Reads the settings found at `path` in a prefab; errors name the field path
    /// ("field 'feed.dash.steps[0].time': must not be negative").
    static ParseResult<FeedbackPlayerSettings> FromJson(const nlohmann::json& json, const std::string& path);
};

}  // namespace engine
