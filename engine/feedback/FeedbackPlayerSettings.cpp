/*
 * Parses an object whose keys are sequence names, passing each value to FeedbackSequence with a
 * path extended by its name so that errors point at the right place. The first bad sequence fails
 * the whole parse, and no partial set is returned.
 */
#include "engine/feedback/FeedbackPlayerSettings.h"

#include "engine/animation/JsonFieldError.h"
#include "engine/animation/JsonObjectReader.h"

#include <utility>

namespace engine {

ParseResult<FeedbackPlayerSettings> FeedbackPlayerSettings::FromJson(const nlohmann::json& json,
                                                                     const std::string& path) {
    using Result = ParseResult<FeedbackPlayerSettings>;
    if (!json.is_object()) {
        std::string message = "must be an object of named sequences, not ";
        message.append(json.type_name());
        return Result::Failure(JsonFieldError(path, message).what());
    }
    FeedbackPlayerSettings settings;
    for (const auto& [name, value] : json.items()) {
        // A null entry counts as absent: the name is simply not added, and it is no error.
        if (value.is_null()) {
            continue;
        }
        ParseResult<FeedbackSequence> sequence =
            FeedbackSequence::FromJson(value, JsonObjectReader::Join(path, name));
        if (!sequence) {
            return Result::Failure(std::move(sequence.error));
        }
        settings.sequences.emplace(name, std::move(*sequence.value));
    }
    return Result::Success(std::move(settings));
}

}  // namespace engine
