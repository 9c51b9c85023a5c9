/*
 * Reads an agent's settings from JSON into a copy and hands the copy over only if no error was
 * added on the way. Numbers go through ReadBounded, which adds a range check to the plain field
 * read. Reading continues after a bad field, so one pass reports every problem it finds.
 */
#include "engine/navigation/components/NavMeshAgentSettings.h"

#include "engine/asset/JsonFields.h"
#include "engine/asset/PrefabReadContext.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace engine {

namespace {

enum class Bound { Positive, NonNegative };

// The current value is passed as the fallback, and it is overwritten only when the number read is
// within its bound.
void ReadBounded(const nlohmann::json& json, std::string_view field, float& value, Bound bound,
                 PrefabReadContext& context) {
    const float read = JsonFields::ReadFloat(json, field, value, context);
    // Written as a negated comparison so that NaN is rejected too; `read <= 0.0f` would let it
    // through.
    if (bound == Bound::Positive && !(read > 0.0f)) {
        context.AddError(field, "expected a number greater than 0");
        return;
    }
    if (bound == Bound::NonNegative && !(read >= 0.0f)) {
        context.AddError(field, "expected a number of 0 or more");
        return;
    }
    value = read;
}

}  // namespace

bool FromJson(const nlohmann::json& json, NavMeshAgentSettings& out, PrefabReadContext& context) {
    // The context may already hold errors from elsewhere, so only growth counts: with 2 before, a
    // bad speed makes 3 and the read fails.
    const std::size_t errorsBefore = context.Errors().size();
    NavMeshAgentSettings read = out;
    JsonFields::CheckKnownFields(json,
                                 {"radius", "height", "speed", "acceleration", "angularSpeed",
                                  "stoppingDistance", "autoBraking", "enabled"},
                                 context);
    NavAgentSettings& motion = read.motion;
    ReadBounded(json, "radius", motion.Radius, Bound::Positive, context);
    ReadBounded(json, "height", motion.Height, Bound::Positive, context);
    ReadBounded(json, "speed", motion.Speed, Bound::NonNegative, context);
    ReadBounded(json, "acceleration", motion.Acceleration, Bound::NonNegative, context);
    ReadBounded(json, "angularSpeed", motion.AngularSpeed, Bound::NonNegative, context);
    ReadBounded(json, "stoppingDistance", motion.StoppingDistance, Bound::NonNegative, context);
    motion.AutoBraking = JsonFields::ReadBool(json, "autoBraking", motion.AutoBraking, context);
    read.enabled = JsonFields::ReadBool(json, "enabled", read.enabled, context);

    if (context.Errors().size() != errorsBefore) {
        return false;
    }
    out = read;
    return true;
}

}  // namespace engine
