/*
 * Turns JSON settings objects into component settings without leaving a half-read result behind.
 * Each FromJson reads into a copy of the caller's settings, lets the field readers record errors
 * in the shared context, and copies back only if the error count has not changed. The copy's
 * current values serve as fallbacks, so absent fields keep them. Reading goes on after a bad
 * field, so one pass can report several errors.
 */
#include "engine/physics/components/PhysicsComponentJson.h"

#include "engine/asset/JsonFields.h"
#include "engine/asset/PrefabReadContext.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

namespace {

// What a constraint name freezes: position and rotation axes.
struct ConstraintName {
    std::string_view name;
    glm::bvec3 position;
    glm::bvec3 rotation;
};

constexpr glm::bvec3 None{false, false, false};
constexpr glm::bvec3 All{true, true, true};

// Single axes and groups share one table. Its order is also the order in which the error message
// lists the names.
constexpr std::array<ConstraintName, 9> ConstraintNames{{
    {"FreezePositionX", {true, false, false}, None},
    {"FreezePositionY", {false, true, false}, None},
    {"FreezePositionZ", {false, false, true}, None},
    {"FreezeRotationX", None, {true, false, false}},
    {"FreezeRotationY", None, {false, true, false}},
    {"FreezeRotationZ", None, {false, false, true}},
    {"FreezePosition", All, None},
    {"FreezeRotation", None, All},
    {"FreezeAll", All, All},
}};

// Notes how many errors the context holds at construction, so that Grew tells whether any were
// added since. The context is shared and may already hold errors from elsewhere, so testing it for
// emptiness would blame this read for them. It keeps a reference, so the context must outlive it.
class ErrorCount {
public:
    explicit ErrorCount(const PrefabReadContext& context)
        : m_Context(context), m_Before(context.Errors().size()) {}
    bool Grew() const { return m_Context.Errors().size() != m_Before; }

private:
    const PrefabReadContext& m_Context;
    std::size_t m_Before;
};

enum class Bound { AtLeastZero, AboveZero };

float ReadBounded(const nlohmann::json& object, std::string_view field, float fallback, Bound bound,
                  PrefabReadContext& context) {
    const ErrorCount errors(context);
    const float value = JsonFields::ReadFloat(object, field, fallback, context);
    // The reader has already recorded an error; checking the fallback too could add a second
    // message for the same field.
    if (errors.Grew()) {
        return fallback;
    }
    // Zero is refused here but accepted by the other bound. The negated form also turns down NaN,
    // for which every comparison is false.
    if (bound == Bound::AboveZero && !(value > 0.0f)) {
        context.AddError(field, "expected a number above 0");
        return fallback;
    }
    if (bound == Bound::AtLeastZero && value < 0.0f) {
        context.AddError(field, "expected a number of at least 0");
        return fallback;
    }
    return value;
}

// One negative component refuses the whole vector: (1, -1, 1) records one error and gives the
// fallback. Zero is accepted.
glm::vec3 ReadSize(const nlohmann::json& object, std::string_view field, const glm::vec3& fallback,
                   PrefabReadContext& context) {
    const ErrorCount errors(context);
    const glm::vec3 value = JsonFields::ReadVec3(object, field, fallback, context);
    if (errors.Grew()) {
        return fallback;
    }
    if (value.x < 0.0f || value.y < 0.0f || value.z < 0.0f) {
        context.AddError(field, "expected sizes of at least 0");
        return fallback;
    }
    return value;
}

// Built from the table, so a name added there appears in the error message without further work.
std::string KnownConstraintNames() {
    std::string names;
    for (const ConstraintName& entry : ConstraintNames) {
        if (!names.empty()) {
            names.append(", ");
        }
        names.append(entry.name);
    }
    return names;
}

// The listed constraints replace the current ones; an empty list frees every axis.
void ReadConstraints(const nlohmann::json& object, BodyConstraints& out, PrefabReadContext& context) {
    if (!object.is_object() || !object.contains("constraints")) {
        return;
    }
    const nlohmann::json& list = object["constraints"];
    // While this scope lives, errors are recorded under "constraints"; `element` below adds the
    // index. Both need a named variable, since a temporary would end its scope at once.
    const PrefabReadContext::Scope field = context.Enter("constraints");
    if (!list.is_array()) {
        context.AddError("expected a list of constraint names such as \"FreezeRotationX\"");
        return;
    }
    BodyConstraints read;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PrefabReadContext::Scope element = context.Enter(i);
        const ConstraintName* match = nullptr;
        if (list[i].is_string()) {
            const std::string name = list[i].get<std::string>();
            for (const ConstraintName& entry : ConstraintNames) {
                match = entry.name == name ? &entry : match;
            }
        }
        // A bad element is reported and skipped, so the names after it are still checked.
        if (match == nullptr) {
            std::string message("expected a constraint name (");
            message.append(KnownConstraintNames()).append("), got ").append(list[i].dump());
            context.AddError(message);
            continue;
        }
        // Entries add up axis by axis: "FreezePositionX" with "FreezePositionY" gives position
        // {true, true, false}. Repeated or overlapping names do no harm.
        read.FreezePosition = read.FreezePosition || match->position;
        read.FreezeRotation = read.FreezeRotation || match->rotation;
    }
    // Reached even after bad names; the caller then sees that the errors grew and drops its whole
    // copy.
    out = read;
}

}  // namespace

// Unknown fields count as errors too, so a misspelt name makes the read fail instead of quietly
// leaving the old value.
bool FromJson(const nlohmann::json& json, RigidBodySettings& out, PrefabReadContext& context) {
    const ErrorCount errors(context);
    JsonFields::CheckKnownFields(
        json, {"mass", "isKinematic", "useGravity", "drag", "angularDrag", "constraints"}, context);
    RigidBodySettings read = out;
    read.Mass = ReadBounded(json, "mass", read.Mass, Bound::AboveZero, context);
    read.IsKinematic = JsonFields::ReadBool(json, "isKinematic", read.IsKinematic, context);
    read.UseGravity = JsonFields::ReadBool(json, "useGravity", read.UseGravity, context);
    read.Drag = ReadBounded(json, "drag", read.Drag, Bound::AtLeastZero, context);
    read.AngularDrag = ReadBounded(json, "angularDrag", read.AngularDrag, Bound::AtLeastZero, context);
    ReadConstraints(json, read.Constraints, context);
    if (errors.Grew()) {
        return false;
    }
    out = read;
    return true;
}

// A negative size beside a valid center changes neither: the copy holding the new center is
// dropped with the rest.
bool FromJson(const nlohmann::json& json, BoxColliderSettings& out, PrefabReadContext& context) {
    const ErrorCount errors(context);
    JsonFields::CheckKnownFields(json, {"isTrigger", "center", "size", "enabled"}, context);
    BoxColliderSettings read = out;
    read.isTrigger = JsonFields::ReadBool(json, "isTrigger", read.isTrigger, context);
    read.center = JsonFields::ReadVec3(json, "center", read.center, context);
    read.size = ReadSize(json, "size", read.size, context);
    read.enabled = JsonFields::ReadBool(json, "enabled", read.enabled, context);
    if (errors.Grew()) {
        return false;
    }
    out = read;
    return true;
}

bool FromJson(const nlohmann::json& json, SphereColliderSettings& out, PrefabReadContext& context) {
    const ErrorCount errors(context);
    JsonFields::CheckKnownFields(json, {"isTrigger", "center", "radius", "enabled"}, context);
    SphereColliderSettings read = out;
    read.isTrigger = JsonFields::ReadBool(json, "isTrigger", read.isTrigger, context);
    read.center = JsonFields::ReadVec3(json, "center", read.center, context);
    read.radius = ReadBounded(json, "radius", read.radius, Bound::AtLeastZero, context);
    read.enabled = JsonFields::ReadBool(json, "enabled", read.enabled, context);
    if (errors.Grew()) {
        return false;
    }
    out = read;
    return true;
}

bool FromJson(const nlohmann::json& json, CapsuleColliderSettings& out, PrefabReadContext& context) {
    const ErrorCount errors(context);
    JsonFields::CheckKnownFields(json, {"isTrigger", "center", "radius", "height", "direction", "enabled"},
                                 context);
    CapsuleColliderSettings read = out;
    read.isTrigger = JsonFields::ReadBool(json, "isTrigger", read.isTrigger, context);
    read.center = JsonFields::ReadVec3(json, "center", read.center, context);
    // A negative radius or height is an error in an asset, although CapsuleCollider itself would
    // take the absolute value. The two are not checked against each other, so a height below twice
    // the radius is read without an error.
    read.radius = ReadBounded(json, "radius", read.radius, Bound::AtLeastZero, context);
    read.height = ReadBounded(json, "height", read.height, Bound::AtLeastZero, context);
    // The last two arguments are the allowed range, so a bad axis fails the read before
    // CapsuleCollider would have to refuse it.
    read.direction = JsonFields::ReadInt(json, "direction", read.direction, context, 0, 2);
    read.enabled = JsonFields::ReadBool(json, "enabled", read.enabled, context);
    if (errors.Grew()) {
        return false;
    }
    out = read;
    return true;
}

}  // namespace engine
