/*
 * Keeps a behaviour's own enabled flag and passes changes to the owner's World, which brings the
 * callbacks in line.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) {
        return;
    }
    // Stored before the sync so that the World sees the new state; without an owner only the flag
    // changes.
    m_Enabled = enabled;
    if (GameObject* owner = GetGameObject()) {
        owner->GetWorld()->SyncBehaviour(this);
    }
}

bool Behaviour::IsActiveAndEnabled() const {
    const GameObject* owner = GetGameObject();
    return m_Enabled && !m_Destroying && owner && owner->ActiveInHierarchy();
}

void Behaviour::OnTriggerEnter(Component* /*other*/) {}

}  // namespace engine
