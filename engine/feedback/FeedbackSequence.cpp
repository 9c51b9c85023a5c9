/*
 * Turns the JSON of one feedback sequence into typed steps, with every check made while reading.
 * FromJson calls Read, which calls ReadStep for each array element, and ReadStep picks the reader
 * for the action by the step's "type". The helpers report a bad value by throwing JsonFieldError
 * with the field's path, so the first error ends the whole parse and no partial sequence gets out.
 * FromJson turns that exception into a failed ParseResult. Defaults come from the step structs:
 * each reader starts from a default-constructed struct and passes its values as fallbacks.
 */
#include "engine/feedback/FeedbackSequence.h"

#include "engine/animation/JsonFieldError.h"
#include "engine/animation/JsonObjectReader.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// The fallback goes through the same check as a value from the file, so a default below the
// minimum would be reported as an error in the prefab.
float ReadAtLeast(JsonObjectReader& reader, const char* key, float fallback, float minimum) {
    const float value = reader.OptionalFloat(key, fallback);
    if (value < minimum) {
        throw JsonFieldError(reader.FieldPath(key),
                             minimum == 0.0f ? "must not be negative" : "is too small");
    }
    return value;
}

// Unlike ReadAtLeast with a minimum of 0, this refuses 0 itself. It reads the durations, where an
// effect of no length is an error.
float ReadPositive(JsonObjectReader& reader, const char* key, float fallback) {
    const float value = reader.OptionalFloat(key, fallback);
    if (!(value > 0.0f)) {
        throw JsonFieldError(reader.FieldPath(key), "must be positive");
    }
    return value;
}

FeedbackSound ReadSound(JsonObjectReader& reader) {
    FeedbackSound sound;
    const bool hasId = reader.Has("id");
    const bool hasAsset = reader.Has("asset");
    // Equal flags mean both fields are there or neither is. The error names the step and not a
    // field, since no single field is at fault.
    if (hasId == hasAsset) {
        throw JsonFieldError(reader.Path(), "a sound step needs exactly one of 'id' and 'asset'");
    }
    if (hasId) {
        sound.soundId = reader.RequireInt("id");
        // In FeedbackSound an id of 0 means that the asset names the sound, so an explicit 0 must
        // not get through.
        if (sound.soundId <= 0) {
            throw JsonFieldError(reader.FieldPath("id"), "must be a positive sound id");
        }
    } else {
        sound.asset = reader.RequireString("asset");
        if (sound.asset.empty()) {
            throw JsonFieldError(reader.FieldPath("asset"), "must not be empty");
        }
    }
    sound.volume = ReadAtLeast(reader, "volume", sound.volume, 0.0f);
    if (sound.volume > 1.0f) {
        throw JsonFieldError(reader.FieldPath("volume"), "must lie within 0 to 1");
    }
    return sound;
}

// Accepts RGB or RGBA. Three numbers get an alpha of 1, so [1, 0.8, 0.2] reads as (1, 0.8, 0.2,
// 1).
glm::vec4 ReadColour(const nlohmann::json& value, const std::string& path) {
    glm::vec4 colour(1.0f);
    if (value.is_array() && value.size() == 3) {
        const nlohmann::json rgba = {value[0], value[1], value[2], 1.0};
        colour = JsonObjectReader::ToVec4(rgba, path);
    } else if (value.is_array() && value.size() == 4) {
        colour = JsonObjectReader::ToVec4(value, path);
    } else {
        throw JsonFieldError(path, "must be an array of 3 or 4 numbers (red, green, blue, alpha)");
    }
    // The error names the channel by its index: a green of 1.2 in "colour" is reported at index 1
    // of that path.
    for (int channel = 0; channel < 4; ++channel) {
        if (colour[channel] < 0.0f || colour[channel] > 1.0f) {
            throw JsonFieldError(JsonObjectReader::Index(path, static_cast<std::size_t>(channel)),
                                 "must lie within 0 to 1");
        }
    }
    return colour;
}

FeedbackBurst ReadBurst(JsonObjectReader& reader) {
    FeedbackBurst burst;
    burst.at = reader.OptionalString("at", "");
    burst.count = reader.OptionalInt("count", burst.count);
    if (burst.count < 1) {
        throw JsonFieldError(reader.FieldPath("count"), "must be at least 1");
    }
    // Without the field the burst keeps its struct's default colour, opaque white.
    if (const nlohmann::json* colour = reader.Find("colour")) {
        burst.colour = ReadColour(*colour, reader.FieldPath("colour"));
    }
    burst.speed = ReadAtLeast(reader, "speed", burst.speed, 0.0f);
    return burst;
}

FeedbackShake ReadShake(JsonObjectReader& reader) {
    FeedbackShake shake;
    shake.amplitude = ReadAtLeast(reader, "amplitude", shake.amplitude, 0.0f);
    shake.frequency = ReadAtLeast(reader, "frequency", shake.frequency, 0.0f);
    shake.duration = ReadPositive(reader, "duration", shake.duration);
    return shake;
}

FeedbackHaptic ReadHaptic(JsonObjectReader& reader) {
    const std::string name = reader.RequireString("pulse");
    // Matching is exact, so "heavyimpact" fails. The names in the message below repeat the table
    // in HapticType.cpp and have to change with it.
    const std::optional<HapticType> type = ParseHapticType(name);
    if (!type) {
        throw JsonFieldError(
            reader.FieldPath("pulse"),
            "must be one of Selection, Success, Warning, Failure, LightImpact, MediumImpact, "
            "HeavyImpact");
    }
    return {*type};
}

FeedbackTimeScale ReadTimeScale(JsonObjectReader& reader) {
    FeedbackTimeScale effect;
    effect.scale = ReadAtLeast(reader, "scale", effect.scale, 0.0f);
    effect.duration = ReadPositive(reader, "duration", effect.duration);
    effect.restore = ReadAtLeast(reader, "restore", effect.restore, 0.0f);
    return effect;
}

FeedbackStep ReadStep(const nlohmann::json& value, const std::string& path) {
    // One reader serves the whole step: the action's function reads its fields from the same flat
    // object that holds "time" and "type".
    JsonObjectReader reader(value, path);
    FeedbackStep step;
    step.time = ReadAtLeast(reader, "time", 0.0f, 0.0f);
    const std::string type = reader.RequireString("type");
    if (type == "sound") {
        step.action = ReadSound(reader);
    } else if (type == "burst") {
        step.action = ReadBurst(reader);
    } else if (type == "shake") {
        step.action = ReadShake(reader);
    } else if (type == "haptic") {
        step.action = ReadHaptic(reader);
    } else if (type == "timeScale") {
        step.action = ReadTimeScale(reader);
    } else {
        throw JsonFieldError(reader.FieldPath("type"),
                             "must be one of sound, burst, shake, haptic, timeScale");
    }
    // Has to follow all the reads above, because which fields are known depends on the type:
    // "volume" belongs to a sound but is an error in a shake.
    reader.RejectUnknown();
    return step;
}

FeedbackSequence Read(const nlohmann::json& json, const std::string& path) {
    JsonObjectReader reader(json, path);
    FeedbackSequence sequence;
    // A sequence without "steps" is valid and comes out empty.
    if (const nlohmann::json* steps = reader.Find("steps")) {
        const std::string stepsPath = reader.FieldPath("steps");
        const nlohmann::json& list = JsonObjectReader::ToArray(*steps, stepsPath);
        for (std::size_t i = 0; i < list.size(); ++i) {
            sequence.steps.push_back(ReadStep(list[i], JsonObjectReader::Index(stepsPath, i)));
        }
    }
    reader.RejectUnknown();
    // Sorting after the loop keeps the indices in error messages equal to the positions in the
    // file. It must be stable to keep steps of equal time as written: times 0.5, 0, 0 for steps A,
    // B, C give B, C, A.
    std::stable_sort(sequence.steps.begin(), sequence.steps.end(),
                     [](const FeedbackStep& a, const FeedbackStep& b) { return a.time < b.time; });
    return sequence;
}

}  // namespace

ParseResult<FeedbackSequence> FeedbackSequence::FromJson(const nlohmann::json& json,
                                                         const std::string& path) {
    try {
        return ParseResult<FeedbackSequence>::Success(Read(json, path));
    } catch (const JsonFieldError& error) {
        return ParseResult<FeedbackSequence>::Failure(error.what());
    }
}

}  // namespace engine
