#pragma once

#include "engine/core/Object.h"
#include "engine/sequence/Routine.h"
#include "ui/UGuiForm.h"

#include <glm/vec3.hpp>

namespace tervane {

/// The open request of the flying coins: where they start, in world space.
class EffectCoinFormData final : public engine::Object {
public:
    explicit EffectCoinFormData(const glm::vec3& startPoint) : m_StartPoint(startPoint) {}
    const glm::vec3& StartPoint() const { return m_StartPoint; }

private:
    glm::vec3 m_StartPoint;
};

/// Coins that burst from the reward button and fly to the top bar's counter; open until the change
/// of scene.
class EffectCoinForm final : public UGuiForm {
protected:
    void OnInit(const framework::UserData& userData) override;
    void OnOpen(const framework::UserData& userData) override;
    void OnResume() override;

private:
    engine::Routine CoinFlyIE(engine::Transform* coin, glm::vec3 start, glm::vec3 end);

    engine::Handle<engine::Transform> m_Coins;
    engine::Handle<engine::Transform> m_CoinFlyEnd;
    glm::vec3 m_StatPoint{0.0f};
};

}  // namespace tervane
