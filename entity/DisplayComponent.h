#pragma once

#include "engine/core/Object.h"
#include "entity/VisualEntities.h"
#include "framework/component/GameFrameworkComponent.h"
#include "framework/event/EventManager.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace framework {
class GameEventArgs;
}

namespace tervane {

/// The one character on the menu's display stage, far above the level.
class DisplayComponent final : public framework::GameFrameworkComponent {
public:
    /// Hides the character on display and shows the one of `typeId` (10100 + character index).
    void DisplayCharacter(int typeId);
    /// Hides the character on display (the reference stays).
    void UnDisplay();
    DisplayObject* NowDisplayEntity() const { return m_NowDisplayEntity.Get(); }

    void SetStage(const glm::vec3& position, const glm::quat& rotation) {
        m_CharacterPos = position;
        m_CharacterQua = rotation;
    }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnShowEntitySuccess(const void* sender, const framework::GameEventArgs& args);

    engine::Handle<DisplayObject> m_NowDisplayEntity;
    glm::vec3 m_CharacterPos{0.0f, 5596.0f, 7.0f};
    /// A half turn about the vertical axis: the character faces the camera.
    glm::quat m_CharacterQua{0.0f, 0.0f, 1.0f, 0.0f};
    framework::SubscriptionId m_SuccessSubscription = 0;
    framework::SubscriptionId m_FailureSubscription = 0;
};

}  // namespace tervane
