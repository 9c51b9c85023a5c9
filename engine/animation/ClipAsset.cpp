/*
 * Turns the JSON text of a clip asset into an immutable AnimationClip, or into a failure whose
 * message starts with the asset name. Load reads a file and hands its text to Parse, which checks
 * the nesting, parses the JSON and then runs ReadClip. ReadClip works from the top down and reads
 * the length before the tracks and events, because their times are checked against it. The helpers
 * report a bad field by throwing JsonFieldError with the path built up on the way down, and Parse
 * turns that into the failure.
 */
#include "engine/animation/ClipAsset.h"

#include "engine/animation/JsonFieldError.h"
#include "engine/animation/JsonObjectReader.h"
#include "engine/asset/JsonNesting.h"
#include "engine/math/Math.h"

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>

namespace engine {

namespace {

// The messages in ReadClip spell out this name and the version below by hand, so a change here
// needs the same change there.
constexpr const char* FormatName = "tervane-clip";
constexpr int FormatVersion = 1;

// Reads a key's time and checks it against the clip and the key before it.
float ReadKeyTime(JsonObjectReader& key, float length, const float* previous) {
    const float time = key.RequireFloat("time");
    // Both ends are allowed, so a clip of length 0 can still hold a key at time 0.
    if (time < 0.0f || time > length) {
        throw JsonFieldError(key.FieldPath("time"), "must lie within the clip, 0 to its length");
    }
    // Equal times are refused as well, which keeps a nonzero span between neighbouring keys: times
    // 0, 0.4, 0.4 fail at the third key. The first key of a channel has no previous one and may
    // start later than 0.
    if (previous != nullptr && time <= *previous) {
        throw JsonFieldError(key.FieldPath("time"), "must be later than the key before it");
    }
    return time;
}

// An empty vector is how ReadTrack tells that a channel is absent, so an array without keys is
// refused here instead of passing for a channel that was never written.
const nlohmann::json& ReadChannelArray(const nlohmann::json& value, const std::string& path) {
    const nlohmann::json& keys = JsonObjectReader::ToArray(value, path);
    if (keys.empty()) {
        throw JsonFieldError(path, "must hold at least one key");
    }
    return keys;
}

std::vector<VectorKey> ReadVectorKeys(const nlohmann::json& value, const std::string& path, float length) {
    const nlohmann::json& keys = ReadChannelArray(value, path);
    std::vector<VectorKey> result;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        JsonObjectReader key(keys[i], JsonObjectReader::Index(path, i));
        // The pointer into the last element is only used during this call; the push_back below may
        // move the elements.
        const float time = ReadKeyTime(key, length, result.empty() ? nullptr : &result.back().time);
        const glm::vec3 vector = JsonObjectReader::ToVec3(key.Require("value"), key.FieldPath("value"));
        key.RejectUnknown();
        result.push_back({time, vector});
    }
    return result;
}

// Reads one key's rotation in either notation. Both keys are looked up before the check, so
// RejectUnknown in the caller accepts either name.
glm::quat ReadRotation(JsonObjectReader& key) {
    const nlohmann::json* euler = key.Find("euler");
    const nlohmann::json* quaternion = key.Find("quaternion");
    // The two null tests are equal when both fields are there or both are missing, so one
    // comparison covers the two mistakes.
    if ((euler == nullptr) == (quaternion == nullptr)) {
        throw JsonFieldError(key.Path(), "needs exactly one of 'euler' and 'quaternion'");
    }
    if (euler != nullptr) {
        return math::Euler(JsonObjectReader::ToVec3(*euler, key.FieldPath("euler")));
    }
    const glm::vec4 xyzw = JsonObjectReader::ToVec4(*quaternion, key.FieldPath("quaternion"));
    const float size = glm::length(xyzw);
    // The length is a divisor below, so a quaternion of almost no length is refused before it can
    // blow up the result.
    if (!(size > 1e-6f)) {
        throw JsonFieldError(key.FieldPath("quaternion"), "must not be zero");
    }
    // The file lists x, y, z, w, while the constructor takes w first. Dividing by the length
    // normalises: [0, 0, 0, 2] has length 2 and becomes w = 1 with x, y and z at 0.
    return glm::quat(xyzw.w / size, xyzw.x / size, xyzw.y / size, xyzw.z / size);
}

std::vector<RotationKey> ReadRotationKeys(const nlohmann::json& value, const std::string& path,
                                          float length) {
    const nlohmann::json& keys = ReadChannelArray(value, path);
    std::vector<RotationKey> result;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        JsonObjectReader key(keys[i], JsonObjectReader::Index(path, i));
        const float time = ReadKeyTime(key, length, result.empty() ? nullptr : &result.back().time);
        glm::quat rotation = ReadRotation(key);
        key.RejectUnknown();
        // q and -q are the same rotation; keeping neighbours in one hemisphere makes every segment
        // turn the short way, for the smooth curves as for slerp.
        if (!result.empty() && glm::dot(result.back().value, rotation) < 0.0f) {
            // The comparison is with the stored key, which may itself have been negated, so the
            // choice carries along the whole channel. After a key with w = 1, a key with w = -0.9
            // and small x, y, z has a negative dot product and is stored with w = 0.9.
            rotation = -rotation;
        }
        result.push_back({time, rotation});
    }
    return result;
}

Interpolation ReadInterpolation(JsonObjectReader& track) {
    const std::string name = track.OptionalString("interpolation", "linear");
    if (name == "linear") {
        return Interpolation::Linear;
    }
    if (name == "smooth") {
        return Interpolation::Smooth;
    }
    throw JsonFieldError(track.FieldPath("interpolation"), "must be \"linear\" or \"smooth\"");
}

// Reads one track. Each channel passes its own field path down, so an error in a key names the
// track, the channel and the key's index.
ClipTrack ReadTrack(const nlohmann::json& value, const std::string& path, float length) {
    JsonObjectReader reader(value, path);
    ClipTrack track;
    track.path = reader.RequireString("path");
    track.interpolation = ReadInterpolation(reader);
    if (const nlohmann::json* keys = reader.Find("position")) {
        track.position = ReadVectorKeys(*keys, reader.FieldPath("position"), length);
    }
    if (const nlohmann::json* keys = reader.Find("rotation")) {
        track.rotation = ReadRotationKeys(*keys, reader.FieldPath("rotation"), length);
    }
    if (const nlohmann::json* keys = reader.Find("scale")) {
        track.scale = ReadVectorKeys(*keys, reader.FieldPath("scale"), length);
    }
    reader.RejectUnknown();
    // Channels that are present hold at least one key by now, so three empty vectors mean that the
    // track names no channel and would animate nothing.
    if (track.position.empty() && track.rotation.empty() && track.scale.empty()) {
        throw JsonFieldError(path, "needs at least one of 'position', 'rotation' and 'scale'");
    }
    return track;
}

std::vector<ClipEvent> ReadEvents(const nlohmann::json& value, const std::string& path, float length) {
    const nlohmann::json& events = JsonObjectReader::ToArray(value, path);
    std::vector<ClipEvent> result;
    for (std::size_t i = 0; i < events.size(); ++i) {
        JsonObjectReader event(events[i], JsonObjectReader::Index(path, i));
        ClipEvent parsed;
        parsed.time = event.RequireFloat("time");
        if (parsed.time < 0.0f || parsed.time > length) {
            throw JsonFieldError(event.FieldPath("time"), "must lie within the clip, 0 to its length");
        }
        parsed.function = event.RequireString("function");
        if (parsed.function.empty()) {
            throw JsonFieldError(event.FieldPath("function"), "must not be empty");
        }
        event.RejectUnknown();
        result.push_back(std::move(parsed));
    }
    // Events may be written in any order in the file. The stable sort keeps events with equal
    // times in file order, so that order decides which comes first.
    std::stable_sort(result.begin(), result.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return result;
}

AnimationClip ReadClip(const nlohmann::json& document, const std::string& assetName) {
    JsonObjectReader reader(document, "");
    // The format and version are checked before anything else, so a document of another kind is
    // reported as such and not by some field it happens to lack.
    if (reader.RequireString("format") != FormatName) {
        throw JsonFieldError("format", "must be \"tervane-clip\"");
    }
    if (reader.RequireInt("version") != FormatVersion) {
        throw JsonFieldError("version", "must be 1, the only version this game reads");
    }
    AnimationClip clip;
    clip.name = reader.OptionalString("name", assetName);
    clip.length = reader.RequireFloat("length");
    if (clip.length < 0.0f) {
        throw JsonFieldError("length", "must not be negative");
    }
    clip.loop = reader.OptionalBool("loop", false);
    // Negative lengths have been refused above, so this catches a length of exactly 0, which would
    // give a loop no time to run through.
    if (clip.loop && clip.length <= 0.0f) {
        throw JsonFieldError("length", "must be positive for a looping clip");
    }
    if (const nlohmann::json* tracks = reader.Find("tracks")) {
        const nlohmann::json& list = JsonObjectReader::ToArray(*tracks, "tracks");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = JsonObjectReader::Index("tracks", i);
            ClipTrack track = ReadTrack(list[i], path, clip.length);
            // Paths are compared as plain text with the tracks read so far, so the error lands on
            // the later of two equal paths.
            const bool repeated =
                std::any_of(clip.tracks.begin(), clip.tracks.end(),
                            [&](const ClipTrack& other) { return other.path == track.path; });
            if (repeated) {
                throw JsonFieldError(JsonObjectReader::Join(path, "path"),
                                     "names a node that another track animates");
            }
            clip.tracks.push_back(std::move(track));
        }
    }
    if (const nlohmann::json* events = reader.Find("events")) {
        clip.events = ReadEvents(*events, "events", clip.length);
    }
    // This has to follow the last lookup: a field counts as known only once it has been asked for.
    reader.RejectUnknown();
    return clip;
}

// Parse and Load pass every failure message through here, so each one names its asset.
std::string Prefixed(const std::string& assetName, const std::string& message) {
    std::string text = assetName;
    text.append(": ").append(message);
    return text;
}

}  // namespace

ParseResult<std::shared_ptr<const AnimationClip>> ClipAsset::Parse(std::string_view text,
                                                                   const std::string& assetName) {
    using Result = ParseResult<std::shared_ptr<const AnimationClip>>;
    // The nesting check runs on the raw text before the parser does; a non-empty result is the
    // error message itself.
    if (std::string nesting = JsonNesting::Check(text); !nesting.empty()) {
        return Result::Failure(Prefixed(assetName, nesting));
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors, and numbers too large for a double ("1E400").
        return Result::Failure(Prefixed(assetName, error.what()));
    }
    try {
        // The clip is built completely before it is shared as const, so a failure halfway through
        // leaves no partly filled clip behind.
        return Result::Success(std::make_shared<const AnimationClip>(ReadClip(document, assetName)));
    } catch (const JsonFieldError& error) {
        return Result::Failure(Prefixed(assetName, error.what()));
    }
}

ParseResult<std::shared_ptr<const AnimationClip>> ClipAsset::Load(const std::filesystem::path& path,
                                                                  const std::string& assetName) {
    // Binary mode hands the bytes to the parser without newline translation.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::string message = "cannot read the clip file ";
        message.append(path.string());
        return ParseResult<std::shared_ptr<const AnimationClip>>::Failure(Prefixed(assetName, message));
    }
    std::ostringstream text;
    // An empty file gives empty text, which Parse reports as a failure.
    text << file.rdbuf();
    return Parse(text.str(), assetName);
}

}  // namespace engine
