#include "app/Autoplay.h"

#include "app/GameStartup.h"
#include "enemy/Enemy.h"
#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEventSystem.h"
#include "flow/Constant.h"
#include "flow/GameComponent.h"
#include "flow/GameEntry.h"
#include "flow/procedure/ProcedureMain.h"
#include "framework/component/ServiceComponents.h"
#include "player/ActorState.h"
#include "player/JoystickComponent.h"
#include "player/JoystickControl.h"
#include "player/Player.h"
#include "ui/SettleComponent.h"
#include "ui/UIExtension.h"
#include "ui/form/GameSettleForm.h"
#include "ui/form/MenuMainForm.h"
#include "ui/form/TestAdForm.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace tervane::app {
namespace {
// How the rider moves (the dash's speed and length, the run at full deflection), in units and seconds.
constexpr float DashSpeed = 30.0f;
constexpr float RunSpeed = 10.0f;
// A dash is let go only when the lance meets the target this early, so that a turning target is
// still within the dash's 0.7 s.
constexpr float DashHorizon = 0.5f;
// The lance reaches this far ahead of the rider's centre (its tip less the slack of a grazing hit).
constexpr float LanceReach = 2.6f;
// Where the run aims: the target's place this far ahead, at most.
constexpr float ChaseLookAhead = 1.2f;
// A person glances at the menu before tapping start.
constexpr std::int64_t MenuGlanceFrames = 20;
// A tap that did not take (the form was still fading in, or covered) is tried again after this long.
constexpr std::int64_t RetapFrames = 30;
constexpr std::int64_t TapLookFrames = 6;
// A target chased this long without a strike is left alone for a while.
constexpr float GiveUpSeconds = 10.0f;
constexpr float RestSeconds = 4.0f;
// Waiting for a dash that never starts, or a load that never comes off, ends after this long.
constexpr float StuckSeconds = 3.0f;
// Velocities are smoothed over a few frames: a patrol pauses and turns.
constexpr float VelocitySmoothing = 0.35f;
// The settlement's two reward buttons and the cover over the multiplied one.
constexpr const char* NormalRewardButton = "Panel/NormalRewardButton";
constexpr const char* MultipleRewardButton = "Panel/MultipleRewardButton";
constexpr const char* MultipleRewardMask = "Panel/MultipleRewardButton/MultipleRewardButtonMask";
// The readiness poll asks once a second: a multiplied reward still masked this long after the
// settlement came into view has no ad behind it.
constexpr double AdReadyWaitSeconds = 1.5;
// Taps on the multiplied reward that bring up no ad (it failed to load) before the plain one is taken.
constexpr int MultipliedTapsWithoutAd = 3;
// Where a finger holds the joystick, as fractions of the screen, first choice first.
constexpr std::array<glm::vec2, 4> JoystickSpots = {glm::vec2(0.5f, 0.75f), glm::vec2(0.5f, 0.6f),
                                                    glm::vec2(0.25f, 0.75f), glm::vec2(0.75f, 0.75f)};

glm::vec2 Flat(const glm::vec3& v) {
    return {v.x, v.z};
}

double RealSeconds() {
    auto* engine = engine::Engine::Current();
    return engine != nullptr ? engine->GetTime().UnscaledTime() : 0.0;
}

float FrameSeconds() {
    auto* engine = engine::Engine::Current();
    return engine != nullptr ? engine->GetTime().DeltaTime() : 0.0f;
}

// Frames in which a changed joystick amount surely reaches the rider's heading: the heading is taken
// on physics steps only, and a frame may have none.
int AimFrames() {
    auto* engine = engine::Engine::Current();
    if (engine == nullptr) {
        return 2;
    }
    const float frame = std::max(engine->GetTime().UnscaledDeltaTime(), 1e-4f);
    return static_cast<int>(std::ceil(engine->GetTime().FixedDeltaTime() / frame)) + 1;
}

// The layout of the level's joystick (its defaults before the level's control has logged in).
engine::VirtualJoystickSettings JoystickSettings() {
    if (auto* joystick = GameEntry::Joystick()) {
        if (auto* control = dynamic_cast<JoystickControl*>(joystick->Control())) {
            return control->Joystick().GetSettings();
        }
    }
    return {};
}
}  // namespace

std::string PressPlainReward(const SettlementView& settlement) {
    return dynamic_cast<const GameSettleForm*>(settlement.form) != nullptr ? NormalRewardButton
                                                                           : std::string();
}

std::string PressAdReward(const SettlementView& settlement) {
    if (dynamic_cast<const GameSettleForm*>(settlement.form) == nullptr) {
        return {};
    }
    const engine::Transform* root = settlement.form->GetTransform();
    const engine::Transform* button = root->Find(MultipleRewardButton);
    const engine::Transform* mask = root->Find(MultipleRewardMask);
    const bool offered = button != nullptr && button->GetGameObject()->ActiveInHierarchy() &&
                         (mask == nullptr || !mask->GetGameObject()->ActiveSelf());
    // One rewarded ad per settlement: one that ended without paying leaves the plain reward.
    if (settlement.rewardedAdsSeen > 0) {
        return PressPlainReward(settlement);
    }
    if (offered) {
        return settlement.taps < MultipliedTapsWithoutAd ? MultipleRewardButton
                                                         : PressPlainReward(settlement);
    }
    return settlement.secondsInView < AdReadyWaitSeconds ? std::string() : PressPlainReward(settlement);
}

Autoplay::Autoplay(GameStartup& game, RewardButtonPolicy rewardPolicy)
    : m_Game(&game), m_RewardPolicy(std::move(rewardPolicy)) {}

void Autoplay::BeforeFrame() {
    ++m_Frame;
    engine::InputState& input = m_Game->Input();
    if (input.WindowSize().x <= 0 || input.WindowSize().y <= 0) {
        input.SetWindowSize(HeadlessWindow);
    }
    const bool lifted = m_PendingLift.has_value();
    if (m_PendingLift) {
        input.OnPointerUp(ButtonFinger, *m_PendingLift, engine::PointerButton::Primary,
                          engine::PointerKind::Touch);
        m_PendingLift.reset();
    }
    auto* procedures = GameEntry::Procedure();
    if (procedures == nullptr || dynamic_cast<ProcedureMain*>(procedures->CurrentProcedure()) == nullptr) {
        // Between levels: nothing to touch, and the next level starts afresh.
        Lift();
        m_Phase = Phase::Chase;
        m_TargetId = 0;
        m_Tracks.clear();
        m_RiderTrack = {};
        m_GivenUp.clear();
        m_MenuSeenFrame = -1;
        return;
    }
    if (WatchSettlement() && !lifted) {
        TapButtons();
    }
    Player* player =
        GameEntry::DataNode()->GetData(Constant::DataNode::PlayerEntityLogic).GetObject<Player>();
    auto* settle = GameEntry::Settle();
    if (player != nullptr && player->GetPlayerData() != nullptr && settle != nullptr && settle->IsGaming() &&
        !settle->IsSuccess()) {
        Play(*player);
    } else {
        Lift();
    }
}

bool Autoplay::WatchSettlement() {
    const double now = RealSeconds();
    UGuiForm* settlement = UIExtension::GetUIForm(UIFormId::GameSuccessForm);
    if (settlement == nullptr) {
        m_SettlementForm.reset();
        m_Settlement = SettlementView{};
    } else if (m_SettlementForm != settlement->SerialId()) {
        m_SettlementForm = settlement->SerialId();
        m_Settlement = SettlementView{};
        m_SettlementSince = now;
    }
    const TestAdForm* ad = UIExtension::GetUIForm<TestAdForm>(UIFormId::TestAdForm);
    if (ad != nullptr && !m_AdRewarded && ad->IsRewarded()) {
        m_AdRewarded = true;
        if (m_SettlementForm) {
            ++m_Settlement.rewardedAdsSeen;
        }
    }
    if (ad == nullptr) {
        if (m_AdUp) {
            // The ad went away: the settlement is in view again from now on.
            m_SettlementSince = now;
        }
        m_AdRewarded = false;
    }
    m_AdUp = ad != nullptr;
    if (m_SettlementForm) {
        m_Settlement.form = settlement;
        m_Settlement.secondsInView = now - m_SettlementSince;
    }
    return !m_AdUp;
}

void Autoplay::TapButtons() {
    auto tapOnce = [this](UGuiForm& form, const std::string& path) {
        if (m_TappedForm == form.SerialId() && m_Frame - m_TapFrame < RetapFrames) {
            return;
        }
        if (m_Frame < m_NextTapAttempt) {
            return;
        }
        if (TapElement(form, path)) {
            m_TappedForm = form.SerialId();
            m_TapFrame = m_Frame;
            if (m_SettlementForm == form.SerialId()) {
                ++m_Settlement.taps;
            }
        } else {
            // Looking for the button lays the whole UI out: not on every frame of a fade-in.
            m_NextTapAttempt = m_Frame + TapLookFrames;
        }
    };
    if (auto* menu = UIExtension::GetUIForm<MenuMainForm>(UIFormId::MenuMainForm)) {
        if (m_MenuSeenFrame < 0) {
            m_MenuSeenFrame = m_Frame;
        }
        // The level is there to be seen before it starts: the rider stands at its start.
        Player* player =
            GameEntry::DataNode()->GetData(Constant::DataNode::PlayerEntityLogic).GetObject<Player>();
        if (m_Frame - m_MenuSeenFrame >= MenuGlanceFrames && player != nullptr && player->IsResReady()) {
            tapOnce(*menu, "StartButton");
        }
    } else {
        m_MenuSeenFrame = -1;
    }
    if (UGuiForm* settlement = UIExtension::GetUIForm(UIFormId::GameSuccessForm);
        settlement != nullptr && m_SettlementForm == settlement->SerialId()) {
        const std::string path = m_RewardPolicy ? m_RewardPolicy(m_Settlement) : std::string();
        if (!path.empty()) {
            tapOnce(*settlement, path);
        }
    }
}

bool Autoplay::TapElement(UGuiForm& form, const std::string& path) {
    engine::Transform* element = form.GetTransform()->Find(path);
    if (element == nullptr || !element->GetGameObject()->ActiveInHierarchy()) {
        return false;
    }
    engine::ui::UiEventSystem& events = m_Game->UiEvents();
    const engine::GameObject* target = element->GetGameObject();
    std::optional<glm::vec2> point;
    for (const engine::ui::UiDrawEntry& entry :
         engine::ui::UiDrawList::Build(m_Game->Engine().GetWorld(), events.GetScreenSize())) {
        if (entry.graphic->GetGameObject() == target) {
            point = entry.paint.quad.Map(0.5f, 0.5f);
            break;
        }
    }
    if (!point) {
        return false;
    }
    // Only a button the finger would really land on: not covered, not fading in without touches.
    engine::GameObject* hit = events.Raycast(*point);
    if (hit == nullptr || !hit->GetTransform()->IsChildOf(element)) {
        return false;
    }
    m_Game->Input().OnPointerDown(ButtonFinger, *point, engine::PointerButton::Primary,
                                  engine::PointerKind::Touch);
    m_PendingLift = *point;
    return true;
}

void Autoplay::TrackEnemies(const Player& player) {
    const float seconds = FrameSeconds();
    auto track = [&](Track& entry, const glm::vec3& position) {
        if (entry.frame >= 0 && seconds > 0.0f) {
            const glm::vec3 velocity = (position - entry.position) / seconds;
            entry.velocity += (velocity - entry.velocity) * VelocitySmoothing;
        }
        entry.position = position;
        entry.frame = m_Frame;
    };
    for (const Enemy* enemy : GameEntry::Game()->EnemyGroup()) {
        if (enemy != nullptr && !enemy->IsDeath()) {
            track(m_Tracks[enemy->Id()], enemy->GetTransform()->GetPosition());
        }
    }
    track(m_RiderTrack, player.GetTransform()->GetPosition());
}

std::optional<float> Autoplay::InterceptSeconds(const glm::vec3& rider, const Track& track, float speed,
                                                float horizon) const {
    constexpr float Step = 1.0f / 120.0f;
    for (float t = 0.0f; t <= horizon; t += Step) {
        const float distance = glm::length(Flat(track.position + track.velocity * t - rider));
        if (distance - LanceReach <= speed * t) {
            return t;
        }
    }
    return std::nullopt;
}

glm::vec2 Autoplay::LanceAim(const glm::vec3& rider, const glm::vec3& point) const {
    const glm::vec2 offset = Flat(point - rider);
    const float length = glm::length(offset);
    if (length < 1e-3f) {
        return {0.0f, 1.0f};
    }
    // The lance's line runs parallel to the heading, offset to its right: turn until it crosses the point.
    glm::vec2 heading = offset / length;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 right(heading.y, -heading.x);
        const glm::vec2 towards = offset - right * m_LanceOffset;
        if (glm::length(towards) < 1e-3f) {
            break;
        }
        heading = glm::normalize(towards);
    }
    return heading;
}

Enemy* Autoplay::ChooseTarget(const glm::vec3& rider) const {
    Enemy* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    Enemy* current = nullptr;
    float currentScore = std::numeric_limits<float>::max();
    for (Enemy* enemy : GameEntry::Game()->EnemyGroup()) {
        if (enemy == nullptr || enemy->IsDeath()) {
            continue;
        }
        if (auto rest = m_GivenUp.find(enemy->Id()); rest != m_GivenUp.end() && rest->second > m_Frame) {
            continue;
        }
        const auto found = m_Tracks.find(enemy->Id());
        if (found == m_Tracks.end()) {
            continue;
        }
        // The time to reach it running, where it will be by then; one that runs away costs more.
        const Track& track = found->second;
        const glm::vec2 away = Flat(track.position - rider);
        const float distance = glm::length(away);
        const float closing =
            distance > 1e-3f ? RunSpeed - glm::dot(Flat(track.velocity), away / distance) : RunSpeed;
        const float score = distance / std::max(closing, 1.0f);
        if (score < bestScore) {
            bestScore = score;
            best = enemy;
        }
        if (enemy->Id() == m_TargetId) {
            current = enemy;
            currentScore = score;
        }
    }
    // Keep the chosen target unless another is clearly nearer: dithering between two wastes the run.
    if (current != nullptr && currentScore < bestScore * 1.4f + 0.3f) {
        return current;
    }
    return best;
}

void Autoplay::Play(Player& player) {
    TrackEnemies(player);
    const float frameSeconds = std::max(FrameSeconds(), 1e-4f);
    const auto phaseSeconds = [&] { return static_cast<float>(m_Frame - m_PhaseFrame) * frameSeconds; };
    const auto enter = [&](Phase phase) {
        m_Phase = phase;
        m_PhaseFrame = m_Frame;
    };
    if (engine::Transform* weapon = player.GetTransform()->Find("Weapon")) {
        m_LanceOffset = weapon->GetLocalPosition().x;
    }
    const int picked = player.GetPickEnemyCount();
    switch (m_Phase) {
        case Phase::Chase:
            break;
        case Phase::Release:
            // Hold the final aim until a physics step has surely taken it, then let go.
            if (m_Holding && m_Frame - m_PhaseFrame >= AimFrames()) {
                Lift();
            }
            if (player.IsCurrentFsmState(ActorState::Dash)) {
                enter(Phase::Dash);
            } else if (!m_Holding && phaseSeconds() > StuckSeconds) {
                enter(Phase::Chase);
            }
            return;
        case Phase::Dash:
            if (player.IsCurrentFsmState(ActorState::Dash)) {
                return;
            }
            enter(picked > 0 ? Phase::ThrowOff : Phase::Chase);
            if (m_Phase == Phase::ThrowOff) {
                return;
            }
            break;
        case Phase::ThrowOff:
            Lift();
            if (picked == 0 || phaseSeconds() > StuckSeconds) {
                enter(Phase::Chase);
                break;
            }
            return;
    }

    // Anything on the lance comes off first: the level counts only what was thrown off.
    if (picked > 0) {
        Lift();
        enter(Phase::ThrowOff);
        return;
    }
    const glm::vec3 rider = player.GetTransform()->GetPosition();
    Enemy* target = ChooseTarget(rider);
    if (target == nullptr) {
        Lift();
        return;
    }
    if (target->Id() != m_TargetId) {
        m_TargetId = target->Id();
        m_TargetSince = m_Frame;
    } else if (static_cast<float>(m_Frame - m_TargetSince) * frameSeconds > GiveUpSeconds) {
        m_GivenUp[m_TargetId] = m_Frame + static_cast<std::int64_t>(RestSeconds / frameSeconds);
        m_TargetId = 0;
        return;
    }
    const Track& track = m_Tracks.at(m_TargetId);

    // Where rider and target will be when the dash begins: after the aim is held and the release
    // reaches the rider's state machine.
    const float lead = static_cast<float>(AimFrames() + 2) * frameSeconds;
    const glm::vec3 riderAtDash = rider + m_RiderTrack.velocity * lead;
    Track targetAtDash = track;
    targetAtDash.position += track.velocity * lead;

    if (auto seconds = InterceptSeconds(riderAtDash, targetAtDash, DashSpeed, DashHorizon)) {
        const glm::vec3 meeting = targetAtDash.position + targetAtDash.velocity * *seconds;
        Hold(LanceAim(riderAtDash, meeting));
        enter(Phase::Release);
        return;
    }
    // Run at it, aiming where it will be.
    const float ahead = std::min(
        InterceptSeconds(rider, track, RunSpeed, ChaseLookAhead).value_or(ChaseLookAhead), ChaseLookAhead);
    Hold(LanceAim(rider, track.position + track.velocity * ahead));
}

std::optional<glm::vec2> Autoplay::JoystickCentre() {
    const glm::vec2 screen(m_Game->Input().WindowSize());
    const engine::VirtualJoystickSettings settings = JoystickSettings();
    for (const glm::vec2& spot : JoystickSpots) {
        const glm::vec2 inside = glm::clamp(spot, settings.AreaMin + 0.02f, settings.AreaMax - 0.02f);
        const glm::vec2 point = inside * screen;
        if (!m_Game->UiEvents().IsPointerOverUi(point)) {
            return point;
        }
    }
    return std::nullopt;
}

void Autoplay::Hold(glm::vec2 direction) {
    engine::InputState& input = m_Game->Input();
    if (!m_Holding) {
        const std::optional<glm::vec2> centre = JoystickCentre();
        if (!centre) {
            return;
        }
        m_Centre = *centre;
        input.OnPointerDown(JoystickFinger, m_Centre, engine::PointerButton::Primary,
                            engine::PointerKind::Touch);
        m_Holding = true;
        m_Finger = m_Centre;
    }
    const engine::VirtualJoystickSettings settings = JoystickSettings();
    const glm::vec2 screen(input.WindowSize());
    const float radius = settings.RadiusFraction * std::min(screen.x, screen.y);
    // Full deflection; screen y grows downwards while the amount's y (world forward) points up.
    const glm::vec2 finger = m_Centre + glm::vec2(direction.x, -direction.y) * radius;
    if (finger != m_Finger) {
        input.OnPointerMove(JoystickFinger, finger, engine::PointerKind::Touch);
        m_Finger = finger;
    }
}

void Autoplay::Lift() {
    if (!m_Holding) {
        return;
    }
    m_Game->Input().OnPointerUp(JoystickFinger, m_Finger, engine::PointerButton::Primary,
                                engine::PointerKind::Touch);
    m_Holding = false;
}

}  // namespace tervane::app
