/*
 * Advances the object by velocity times the fixed step: 5 units per second over 0.02 s moves it
 * 0.1 units. Without a current engine the step is skipped.
 */
#include "player/TransformRiderBody.h"

#include "engine/core/Engine.h"
#include "engine/scene/Transform.h"

namespace tervane {

void TransformRiderBody::FixedUpdate() {
    auto* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return;
    }
    auto* transform = GetTransform();
    transform->SetPosition(transform->GetPosition() + m_Velocity * engine->GetTime().FixedDeltaTime());
}

}  // namespace tervane
