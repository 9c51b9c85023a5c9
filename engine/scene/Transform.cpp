/*
 * Keeps an object's local position, rotation and scale and derives the world matrix, world
 * rotation and inverse matrix from them on demand. Setters for world values convert through the
 * parent and end in the local setters, which store the value and mark the subtree dirty. Getters
 * for world values go through UpdateWorld, which brings the ancestors up to date first. The
 * hierarchy itself is held by GameObject as parent links and owning child lists, so SetParent
 * moves the owning pointer from one list to another and then refreshes the cached pose and the
 * activation state.
 */
#include "engine/scene/Transform.h"

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine {

namespace {

// Scales below this are treated as zero when inverting, so a collapsed axis maps to zero, not infinity.
constexpr float ZeroScale = 1e-12f;

// A value of 2 gives 0.5, while 0 gives 0, so WorldToLocalMatrix stays finite for a flattened
// object.
float SafeReciprocal(float value) {
    return std::abs(value) > ZeroScale ? 1.0f / value : 0.0f;
}

}  // namespace

Transform::~Transform() = default;

void Transform::Apply(const TransformSettings& settings) {
    m_LocalPosition = settings.localPosition;
    // Rotations are inverted with conjugate in this class, which is correct only for unit
    // quaternions, so they are normalised before being stored.
    m_LocalRotation = glm::normalize(settings.localRotation);
    m_LocalScale = settings.localScale;
    MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    m_LocalPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    m_LocalRotation = glm::normalize(rotation);
    MarkDirty();
}

glm::vec3 Transform::GetLocalEulerAngles() const {
    return math::EulerAngles(m_LocalRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    m_LocalScale = scale;
    MarkDirty();
}

glm::vec3 Transform::GetPosition() const {
    // The fourth column of the matrix is the image of the local origin, which is the world
    // position.
    return glm::vec3(LocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    const Transform* parent = GetParent();
    // With an unrotated parent at (10, 0, 0) and scale 2, the world position (14, 0, 0) becomes
    // the local position (2, 0, 0).
    SetLocalPosition(parent ? parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::GetRotation() const {
    UpdateWorld();
    return m_WorldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* parent = GetParent();
    // World rotation is parent times local, so the local one is the parent's inverse times the
    // wanted world rotation, in that order.
    SetLocalRotation(parent ? glm::conjugate(parent->GetRotation()) * rotation : rotation);
}

glm::vec3 Transform::GetEulerAngles() const {
    return math::EulerAngles(GetRotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(math::Euler(degrees));
}

// Both conversions depend only on the parent, so neither setter disturbs the result of the other.
void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

glm::vec3 Transform::GetLossyScale() const {
    // Undo the world rotation; what remains on the diagonal is the scale along the object's own axes.
    const glm::mat3 scaled = glm::mat3_cast(glm::conjugate(GetRotation())) * glm::mat3(LocalToWorldMatrix());
    return {scaled[0][0], scaled[1][1], scaled[2][2]};
}

void Transform::SetLossyScale(const glm::vec3& scale) {
    const Transform* parent = GetParent();
    if (!parent) {
        SetLocalScale(scale);
        return;
    }
    const glm::vec3 parentScale = parent->GetLossyScale();
    // Starts from the current local scale so that an axis skipped below keeps its value; otherwise
    // a parent scale of 2 and a wanted scale of 6 give 3.
    glm::vec3 local = m_LocalScale;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(parentScale[axis]) > ZeroScale) {
            local[axis] = scale[axis] / parentScale[axis];
        }
    }
    SetLocalScale(local);
}

glm::vec3 Transform::Forward() const {
    return GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Transform::Right() const {
    return GetRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Transform::Up() const {
    return GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

void Transform::LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp) {
    const glm::vec3 direction = worldPosition - GetPosition();
    // The dot product is a squared length, so this skips targets closer than about 1e-6 units, for
    // which there is no usable direction; the rotation is left as it was.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(math::LookRotation(direction, worldUp));
}

const glm::mat4& Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return m_LocalToWorld;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
    // Needed although the world matrix is not read here: if the inverse were cached while
    // m_WorldDirty was still set, the next MarkDirty would stop early and leave a stale inverse
    // behind.
    UpdateWorld();
    if (!m_InverseDirty) {
        return m_WorldToLocal;
    }
    // Invert the local TRS piecewise (inverse scale * transposed rotation * negated translation) and
    // chain it with the parent's inverse: exact for non-zero scales and safe for zero ones.
    const glm::vec3 inverseScale(SafeReciprocal(m_LocalScale.x), SafeReciprocal(m_LocalScale.y),
                                 SafeReciprocal(m_LocalScale.z));
    glm::mat3 linear = glm::mat3_cast(glm::conjugate(m_LocalRotation));
    for (int column = 0; column < 3; ++column) {
        // The component-wise product scales the rows of the matrix, which puts the inverse scale
        // after the inverse rotation, the reverse of the order in UpdateWorld.
        linear[column] *= inverseScale;
    }
    glm::mat4 inverseLocal(linear);
    // For position (4, 0, 0), scale 2 and no rotation this gives -2 on x, so the parent-space x of
    // 10 maps to 10 / 2 - 2 = 3, and 3 * 2 + 4 is 10 again.
    inverseLocal[3] = glm::vec4(-(linear * m_LocalPosition), 1.0f);
    const Transform* parent = GetParent();
    // The parent's inverse is applied first, taking a world point into parent space, and the local
    // inverse then takes it into this space.
    m_WorldToLocal = parent ? inverseLocal * parent->WorldToLocalMatrix() : inverseLocal;
    m_InverseDirty = false;
    return m_WorldToLocal;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return GetRotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::conjugate(GetRotation()) * direction;
}

glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::mat3(LocalToWorldMatrix()) * vector;
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::mat3(WorldToLocalMatrix()) * vector;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* self = GetGameObject();
    GameObject* newParent = parent ? parent->GetGameObject() : nullptr;
    // Setting the current parent again changes nothing, not even the sibling order.
    if (newParent == self->m_Parent) {
        return;
    }
    if (newParent && newParent->m_World != self->m_World) {
        spdlog::error("SetParent: '{}' and '{}' live in different worlds", self->GetName(),
                      newParent->GetName());
        return;
    }
    // IsChildOf also holds for the transform itself, so one test covers both self-parenting and
    // cycles, which would make the walks up the parent chain endless.
    if (parent && parent->IsChildOf(this)) {
        spdlog::error("SetParent: '{}' cannot be parented under itself or its descendant '{}'",
                      self->GetName(), newParent->GetName());
        return;
    }
    if (self->m_Destroying || (newParent && newParent->m_Destroying)) {
        spdlog::error("SetParent: '{}' cannot move while it or its new parent is being destroyed",
                      self->GetName());
        return;
    }

    glm::vec3 worldPosition(0.0f);
    glm::quat worldRotation(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 worldScale(1.0f);
    // The world pose has to be read before the relink, because afterwards the getters would
    // resolve it against the new parent.
    if (worldPositionStays) {
        worldPosition = GetPosition();
        worldRotation = GetRotation();
        worldScale = GetLossyScale();
    }

    // This local pointer is the sole owner of the object until it is pushed into the new list.
    std::unique_ptr<GameObject> owned = self->Release();
    Scene* scene = newParent ? newParent->m_Scene : self->m_Scene;
    self->m_Parent = newParent;
    (newParent ? newParent->m_Children : scene->m_Roots).push_back(std::move(owned));
    if (scene != self->m_Scene) {
        self->SetSceneRecursive(scene);
    }
    // The local pose is unchanged, but it now hangs under another parent, so the cached world
    // values of the whole subtree no longer hold.
    MarkDirty();

    // These setters convert through GetParent, which already returns the new parent, so the local
    // values come out relative to it.
    if (worldPositionStays) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        SetLossyScale(worldScale);
    }
    // Comes last because it can run behaviour callbacks, which may move or destroy this object;
    // nothing of it is touched afterwards.
    self->m_World->RefreshActivation(self);
}

Transform* Transform::GetParent() const {
    const GameObject* parent = GetGameObject()->m_Parent;
    return parent ? parent->m_Transform : nullptr;
}

int Transform::GetChildCount() const {
    return static_cast<int>(GetGameObject()->m_Children.size());
}

Transform* Transform::GetChild(int index) const {
    const auto& children = GetGameObject()->m_Children;
    if (index < 0 || index >= static_cast<int>(children.size())) {
        spdlog::error("GetChild: index {} is out of range for '{}' with {} children", index,
                      GetGameObject()->GetName(), children.size());
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)]->m_Transform;
}

// Resolves one segment per call: "a/b/c" looks for a child "a" and asks it for "b/c".
Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) {
        return GetGameObject()->m_Transform;
    }
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Rejects "/a" and "a/". Without the second test, "a/" would recurse with an empty path and
    // return the child itself.
    if (head.empty() || (slash != std::string_view::npos && rest.empty())) {
        return nullptr;
    }
    for (const auto& child : GetGameObject()->m_Children) {
        if (child->GetName() != head) {
            continue;
        }
        if (slash == std::string_view::npos) {
            return child->m_Transform;
        }
        // A failed subtree does not end the search; the loop goes on to the next child of the same
        // name.
        if (Transform* found = child->m_Transform->Find(rest)) {
            return found;
        }
    }
    return nullptr;
}

Transform* Transform::GetRoot() const {
    const GameObject* object = GetGameObject();
    while (object->m_Parent) {
        object = object->m_Parent;
    }
    return object->m_Transform;
}

bool Transform::IsChildOf(const Transform* parent) const {
    if (!parent) {
        return false;
    }
    for (const GameObject* object = GetGameObject(); object; object = object->m_Parent) {
        if (object == parent->GetGameObject()) {
            return true;
        }
    }
    return false;
}

// A linear search through the owning list, so the cost grows with the number of siblings.
int Transform::GetSiblingIndex() const {
    const GameObject* self = GetGameObject();
    const auto& siblings = self->OwningList();
    const auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [self](const std::unique_ptr<GameObject>& sibling) { return sibling.get() == self; });
    return static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = GetGameObject()->OwningList();
    const int last = static_cast<int>(siblings.size()) - 1;
    const auto from = siblings.begin() + GetSiblingIndex();
    // The list holds at least this object, so last is never negative and the clamp range is valid.
    const auto to = siblings.begin() + std::clamp(index, 0, last);
    if (from < to) {
        // Moving forward shifts the elements in between one place down: in [A, B, C, D], moving A
        // to index 2 gives [B, C, A, D].
        std::rotate(from, from + 1, to + 1);
    } else if (to < from) {
        // Moving backward shifts them one place up: in [A, B, C, D], moving D to index 1 gives [A,
        // D, B, C].
        std::rotate(to, from, from + 1);
    }
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    // Relies on SetSiblingIndex clamping the index to the last position.
    SetSiblingIndex(std::numeric_limits<int>::max());
}

void Transform::MarkDirty() {
    if (m_WorldDirty) {
        return;
    }
    m_WorldDirty = true;
    // Set together with m_WorldDirty, so a dirty world matrix always implies a dirty inverse.
    m_InverseDirty = true;
    for (const auto& child : GetGameObject()->m_Children) {
        child->m_Transform->MarkDirty();
    }
}

void Transform::UpdateWorld() const {
    if (!m_WorldDirty) {
        return;
    }
    glm::mat4 local(glm::mat3_cast(m_LocalRotation));
    // Scaling the columns of the rotation applies scale before rotation, along the object's own
    // axes.
    local[0] *= m_LocalScale.x;
    local[1] *= m_LocalScale.y;
    local[2] *= m_LocalScale.z;
    local[3] = glm::vec4(m_LocalPosition, 1.0f);
    if (const Transform* parent = GetParent()) {
        // Cleaning the ancestors first keeps the rule that a clean transform has no dirty
        // ancestor, on which the early return in MarkDirty depends.
        parent->UpdateWorld();
        // With an unrotated parent at x = 10 and scale 2, a child at local x = 3 lands at 10 + 2 *
        // 3 = 16.
        m_LocalToWorld = parent->m_LocalToWorld * local;
        // The rotation is carried separately because the matrix also contains scale; normalising
        // stops rounding errors from building up down a deep hierarchy.
        m_WorldRotation = glm::normalize(parent->m_WorldRotation * m_LocalRotation);
    } else {
        m_LocalToWorld = local;
        m_WorldRotation = m_LocalRotation;
    }
    m_WorldDirty = false;
}

}  // namespace engine
