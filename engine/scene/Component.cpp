/*
 * Finds a component's transform through its owner, giving null while it has none.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform* Component::GetTransform() const {
    return m_GameObject ? m_GameObject->GetTransform() : nullptr;
}

}  // namespace engine
