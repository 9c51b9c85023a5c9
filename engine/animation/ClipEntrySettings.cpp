/*
 * Reads one clip entry from a prefab's JSON into ClipEntrySettings. FromJson calls Read, whose
 * helpers check one field each and throw JsonFieldError on a bad value; FromJson turns that into a
 * failed result. The clip is only a name at this stage, so nothing here depends on its length.
 */
#include "engine/animation/ClipEntrySettings.h"

#include "engine/animation/JsonFieldError.h"
#include "engine/animation/JsonObjectReader.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

FadeMode ReadFadeMode(JsonObjectReader& reader) {
    const std::string name = reader.OptionalString("fadeMode", "fromStart");
    if (name == "fromStart") {
        return FadeMode::FromStart;
    }
    if (name == "continue") {
        return FadeMode::Continue;
    }
    throw JsonFieldError(reader.FieldPath("fadeMode"), "must be \"fromStart\" or \"continue\"");
}

// Zero is accepted. The fallback is the member's own default, so the struct stays the single place
// that defines it.
float ReadNonNegative(JsonObjectReader& reader, const char* key, float fallback) {
    const float value = reader.OptionalFloat(key, fallback);
    if (value < 0.0f) {
        throw JsonFieldError(reader.FieldPath(key), "must not be negative");
    }
    return value;
}

std::vector<ClipEvent> ReadEvents(const nlohmann::json& value, const std::string& path) {
    const nlohmann::json& list = JsonObjectReader::ToArray(value, path);
    std::vector<ClipEvent> events;
    for (std::size_t i = 0; i < list.size(); ++i) {
        JsonObjectReader event(list[i], JsonObjectReader::Index(path, i));
        ClipEvent parsed;
        parsed.time = event.RequireFloat("time");
        // Only the lower bound can be checked here; ClipEntry::FromSettings moves times past the
        // clip's end once the clip is known.
        if (parsed.time < 0.0f) {
            throw JsonFieldError(event.FieldPath("time"), "must not be negative");
        }
        parsed.function = event.RequireString("function");
        if (parsed.function.empty()) {
            throw JsonFieldError(event.FieldPath("function"), "must not be empty");
        }
        event.RejectUnknown();
        events.push_back(std::move(parsed));
    }
    // Puts the events in time order, while those with equal times keep the order of the JSON.
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return events;
}

ClipEntrySettings Read(const nlohmann::json& json, const std::string& path) {
    ClipEntrySettings settings;
    // Null has to be handled before the reader is built, since its constructor accepts nothing but
    // an object.
    if (json.is_null()) {
        return settings;
    }
    JsonObjectReader reader(json, path);
    settings.clip = reader.OptionalString("clip", "");
    settings.fadeDuration = ReadNonNegative(reader, "fadeDuration", settings.fadeDuration);
    settings.fadeMode = ReadFadeMode(reader);
    settings.speed = ReadNonNegative(reader, "speed", settings.speed);
    if (const nlohmann::json* events = reader.Find("events")) {
        settings.events = ReadEvents(*events, reader.FieldPath("events"));
    }
    // Comes after every lookup, because each lookup is what makes its field known.
    reader.RejectUnknown();
    return settings;
}

}  // namespace

ParseResult<ClipEntrySettings> ClipEntrySettings::FromJson(const nlohmann::json& json,
                                                           const std::string& path) {
    try {
        return ParseResult<ClipEntrySettings>::Success(Read(json, path));
    } catch (const JsonFieldError& error) {
        return ParseResult<ClipEntrySettings>::Failure(error.what());
    }
}

}  // namespace engine
