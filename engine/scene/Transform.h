#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/TransformSettings.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include <string_view>

namespace engine {

/// Position, rotation and scale of a GameObject relative to its parent, and the object's place in the
/// hierarchy. Every GameObject has exactly one, as its first component; it cannot be added or removed.
/// World-space values are cached and recomputed lazily after a change anywhere above.
class Transform final : public Component {
public:
    ~Transform() override;

    /// Sets the local position, rotation and scale at once.
    void Apply(const TransformSettings& settings);

    /// Position relative to the parent (world units); defaults to zero.
    const glm::vec3& GetLocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& position);

    /// Rotation relative to the parent; defaults to identity.
    const glm::quat& GetLocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& rotation);

    /// Local rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    /// Scale relative to the parent; defaults to one.
    const glm::vec3& GetLocalScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& scale);

    /// Position in world space.
    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& position);

    /// Rotation in world space.
    glm::quat GetRotation() const;
    void SetRotation(const glm::quat& rotation);

    /// World rotation as Euler angles in degrees, each in [0, 360).
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    /// Sets world position and rotation together.
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    /// Approximate world scale: exact unless a parent with non-uniform scale is rotated against a child.
    glm::vec3 GetLossyScale() const;

    /// Sets the local scale so that the lossy scale becomes `scale`, under the same approximation; axes
    /// on which a parent has zero scale keep their local scale.
    void SetLossyScale(const glm::vec3& scale);

    /// World-space axes of this transform (unit length).
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    /// Turns the transform so that its forward points at `worldPosition`, its up towards `worldUp`.
    void LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp = glm::vec3(0.0f, 1.0f, 0.0f));

    /// Local-to-world matrix; the reference stays valid until the next change of this transform.
    const glm::mat4& LocalToWorldMatrix() const;

    /// World-to-local matrix; axes of zero scale map to zero rather than to infinity.
    const glm::mat4& WorldToLocalMatrix() const;

    /// A point from local to world space (scale, rotation and translation).
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;

    /// A direction from local to world space: rotation only, length kept.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    /// A vector from local to world space: rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;

    /// Moves the object (and its children) under `parent`, or to the root of its scene if null; the child
    /// is appended last. With `worldPositionStays` the world pose is kept, otherwise the local one.
    /// Parenting to itself or a descendant, across worlds, or while either side is being destroyed
    /// is refused with an error log. Moving under an object of another scene moves it into that scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    /// The parent transform, or null for a scene root.
    Transform* GetParent() const;

    /// Number of direct children.
    int GetChildCount() const;

    /// The direct child at `index`, or null (with an error log) when out of range.
    Transform* GetChild(int index) const;

    /// The descendant at a "/"-separated path of direct-child names ("a/b/c"), inactive ones included.
    /// Where siblings share a name, the first whose subtree resolves the rest wins. An empty path gives
    /// this transform; empty segments match nothing.
    Transform* Find(std::string_view path) const;

    /// The topmost ancestor (this transform if it is a root).
    Transform* GetRoot() const;

    /// True if this transform is `parent` or lies below it.
    bool IsChildOf(const Transform* parent) const;

    /// Position among the siblings (or scene roots).
    int GetSiblingIndex() const;

    /// Moves this transform to `index` among its siblings (or scene roots), clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class World;

    Transform() = default;

    // Invariant: a dirty transform has only dirty descendants, so marking can stop at one.
    void MarkDirty();
    void UpdateWorld() const;

    glm::vec3 m_LocalPosition{0.0f};
    glm::quat m_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_LocalScale{1.0f};

    mutable glm::mat4 m_LocalToWorld{1.0f};
    mutable glm::mat4 m_WorldToLocal{1.0f};
    mutable glm::quat m_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool m_WorldDirty = true;
    mutable bool m_InverseDirty = true;
};

}  // namespace engine
