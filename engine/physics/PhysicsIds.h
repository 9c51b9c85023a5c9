#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

/// Generational id of a physics object. A removed object's id never names anything again, even once
/// its slot is reused, so ids are safe to keep across frames. The default value is the null id.
template <class Tag>
struct PhysicsId {
    uint32_t Index = 0;       ///< slot in the world's table
    uint32_t Generation = 0;  ///< 0 only for the null id; live objects start at 1

    /// True for the default-constructed id, which names nothing.
    bool IsNull() const { return Generation == 0; }
    auto operator<=>(const PhysicsId&) const = default;
};

struct BodyIdTag;
struct ColliderIdTag;

/// Names a rigid body of a `PhysicsWorld`.
using BodyId = PhysicsId<BodyIdTag>;
/// Names a collider of a `PhysicsWorld` (static, or one part of a body's shape).
using ColliderId = PhysicsId<ColliderIdTag>;

}  // namespace engine

template <class Tag>
struct std::hash<engine::PhysicsId<Tag>> {
    size_t operator()(const engine::PhysicsId<Tag>& id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t{id.Generation} << 32) | id.Index);
    }
};
