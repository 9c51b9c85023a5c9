#pragma once

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

/// Something attached to a GameObject, which owns it. The owner is set right after construction, so a
/// constructor must not reach for it; initialise in Behaviour::Awake instead.
class Component : public Object {
public:
    ~Component() override;

    /// The owning object; never null once the component has been added.
    GameObject* GetGameObject() const { return m_GameObject; }

    /// The owning object's transform; never null once the component has been added.
    Transform* GetTransform() const;

protected:
    Component() = default;

private:
    friend class GameObject;

    GameObject* m_GameObject = nullptr;
};

}  // namespace engine
