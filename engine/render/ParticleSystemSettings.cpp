/*
 * Turns a JSON object into particle settings, checking each field as it goes. FromJson fills a
 * working copy through one SettingsReader, which carries the error state from field to field, and
 * the copy replaces the caller's settings only when every check has passed. Range adds the [min,
 * max] rule for the values drawn at birth. The duration has to be read before the bursts, because
 * burst times are checked against it.
 */
#include "engine/render/ParticleSystemSettings.h"

#include "engine/render/SettingsReader.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// Reads a [min, max] range that also accepts a single number for a constant.
void Range(SettingsReader& reader, const nlohmann::json& json, const char* key, glm::vec2& out) {
    auto it = json.find(key);
    // A plain number such as 2 becomes (2, 2), so min equals max and the order check below isn't
    // needed.
    if (it != json.end() && it->is_number()) {
        float value = 0.0f;
        reader.Float(key, value, 0.0f, 1e6f);
        out = glm::vec2(value);
        return;
    }
    reader.Vec2(key, out);
    // Runs only after a good read; [3, 1] fails here because its max is below its min.
    if (reader.Ok() && (out.x < 0.0f || out.y < out.x)) {
        reader.Fail(key, "expected [min, max] with 0 <= min <= max");
    }
}

}  // namespace

bool FromJson(const nlohmann::json& json, ParticleSystemSettings& out, std::string& error) {
    ParticleSystemSettings read = out;
    SettingsReader reader(json, "", error);
    reader.AllowOnly({"duration",         "looping",         "playOnAwake",  "startLifetime",
                      "startSpeed",       "startSize",       "startColor",   "endColor",
                      "sizeOverLifetime", "gravityModifier", "emissionRate", "bursts",
                      "shapeAngle",       "shapeRadius",     "maxParticles", "worldSpace",
                      "additive",         "texture",         "seed",         "enabled"});
    reader.Float("duration", read.duration, 0.001f, 1e6f);
    reader.Bool("looping", read.looping);
    reader.Bool("playOnAwake", read.playOnAwake);
    if (reader.Ok()) {
        Range(reader, json, "startLifetime", read.startLifetime);
        Range(reader, json, "startSpeed", read.startSpeed);
        Range(reader, json, "startSize", read.startSize);
    }
    reader.Color("startColor", read.startColor);
    reader.Color("endColor", read.endColor);
    // Read without the Range rule, since the second value may be the smaller one: [1, 0] shrinks a
    // particle to nothing.
    reader.Vec2("sizeOverLifetime", read.sizeOverLifetime);
    reader.Float("gravityModifier", read.gravityModifier, -100.0f, 100.0f);
    reader.Float("emissionRate", read.emissionRate, 0.0f, 1e5f);
    std::vector<ParticleBurst> bursts;
    // Tells a missing key from an empty list: without the key the bursts already in the settings
    // stay, while an empty list removes them.
    bool burstsGiven = json.is_object() && json.contains("bursts");
    reader.Each("bursts", [&bursts, &read](SettingsReader& burstReader) {
        ParticleBurst burst;
        burstReader.AllowOnly({"time", "count"});
        burstReader.Float("time", burst.time, 0.0f, 1e6f);
        burstReader.Int("count", burst.count, 0, 100000);
        // A burst has to fall inside the loop: with a duration of 5, a time of 4.9 passes and 5
        // fails.
        if (burstReader.Ok() && burst.time >= read.duration) {
            burstReader.Fail("time", "must be less than the duration");
        }
        bursts.push_back(burst);
    });
    if (burstsGiven) {
        read.bursts = std::move(bursts);
    }
    reader.Float("shapeAngle", read.shapeAngle, 0.0f, 180.0f);
    reader.Float("shapeRadius", read.shapeRadius, 0.0f, 1e4f);
    reader.Int("maxParticles", read.maxParticles, 0, 10000);
    reader.Bool("worldSpace", read.worldSpace);
    reader.Bool("additive", read.additive);
    reader.String("texture", read.texture);
    // The reader works on a signed int, so the mask keeps the starting value within 0..0x7FFFFFFF.
    int seed = static_cast<int>(read.seed & 0x7FFFFFFF);
    reader.Int("seed", seed, 0, 0x7FFFFFFF);
    read.seed = static_cast<std::uint32_t>(seed);
    reader.Bool("enabled", read.enabled);
    if (!reader.Ok()) {
        return false;
    }
    out = std::move(read);
    return true;
}

}  // namespace engine
