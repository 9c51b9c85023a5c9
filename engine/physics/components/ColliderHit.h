#pragma once

#include <glm/vec3.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

/// Where a ray or swept sphere met a collider component. The pointers are observers, valid until the
/// scene next changes: use them at once, or keep a Handle.
struct ColliderHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  ///< the collider's object
    Rigidbody* rigidbody = nullptr;    ///< the body the collider is part of; null for a static collider
    glm::vec3 point{0.0f};             ///< world space; the sweep origin for a starting overlap
    glm::vec3 normal{0.0f};  ///< world space, facing the query; minus the direction for a starting overlap
    float distance = 0.0f;   ///< metres along the direction; 0 for a starting overlap
};

}  // namespace engine
