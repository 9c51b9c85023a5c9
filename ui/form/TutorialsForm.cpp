/*
 * Animates a two-line hint, pulsing the line that fits the player's current state and dimming the
 * other. Opening and every update lead to Animate, which looks the player up anew and restyles
 * both lines, so a change of state swaps their roles without any transition to track.
 */
#include "ui/form/TutorialsForm.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "framework/component/ServiceComponents.h"
#include "player/Player.h"
#include "ui/UIExtension.h"

#include <glm/ext/scalar_constants.hpp>

#include <cmath>

namespace tervane {
namespace {
constexpr float DimmedAlpha = 0.45f;
constexpr float DimmedScale = 0.9f;
constexpr float PulseAmplitude = 0.08f;

// The line's colour with its alpha replaced, and its size.
void Style(engine::ui::Text* text, float alpha, float scale) {
    // A line absent from the layout is skipped.
    if (text == nullptr) {
        return;
    }
    glm::vec4 color = text->GetColor();
    color.a = alpha;
    text->SetColor(color);
    text->GetTransform()->SetLocalScale(glm::vec3(scale, scale, 1.0f));
}
}  // namespace

void TutorialsForm::OnInit(const framework::UserData& userData) {
    UGuiForm::OnInit(userData);
    m_Hold = UIExtension::FindElement<engine::ui::Text>(*this, "Hint/Hold");
    m_Release = UIExtension::FindElement<engine::ui::Text>(*this, "Hint/Release");
}

void TutorialsForm::OnOpen(const framework::UserData& userData) {
    UGuiForm::OnOpen(userData);
    m_Time = 0.0f;
    // Styles the lines at once, so they don't appear unstyled before the first update.
    Animate();
}

void TutorialsForm::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    UGuiForm::OnUpdate(elapsedSeconds, realElapsedSeconds);
    // Real time: the hint keeps breathing through the dash's slow motion.
    m_Time += realElapsedSeconds;
    Animate();
}

void TutorialsForm::Animate() {
    const Player* player = nullptr;
    if (auto* nodes = GameEntry::DataNode()) {
        player = nodes->GetData(Constant::DataNode::PlayerEntityLogic).GetObject<Player>();
    }
    // Running means the joystick is held: the next thing to learn is letting go.
    m_EmphasisesRelease =
        player != nullptr && player->GetPlayerData() != nullptr && player->IsCurrentFsmState(ActorState::Run);
    // The sine is shifted into 0 to 1, so the scale swings between 1 and 1.08 and never shrinks
    // the line. At 1.5 pulses per second it starts at 1.04, peaks at 1/6 s and is back to 1 at 0.5
    // s.
    const float pulse =
        1.0f + PulseAmplitude * (0.5f + 0.5f * std::sin(2.0f * glm::pi<float>() * PulseRate * m_Time));
    engine::ui::Text* emphasised = m_EmphasisesRelease ? m_Release.Get() : m_Hold.Get();
    engine::ui::Text* dimmed = m_EmphasisesRelease ? m_Hold.Get() : m_Release.Get();
    Style(emphasised, 1.0f, pulse);
    Style(dimmed, DimmedAlpha, DimmedScale);
}

}  // namespace tervane
