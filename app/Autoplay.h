#pragma once

#include "engine/input/PointerEvent.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace tervane {

class Enemy;
class GameStartup;
class Player;
class UGuiForm;

namespace app {

/// What the autoplay has seen of the settlement on screen when it chooses a button to press.
struct SettlementView {
    const UGuiForm* form = nullptr;  ///< the settlement form, never null when a policy is asked
    /// Real seconds since it came up, or since the last ad shown over it went away.
    double secondsInView = 0.0;
    int rewardedAdsSeen = 0;  ///< rewarded ads that ran over it, watched to the end or not
    int taps = 0;             ///< taps of the autoplay that landed on it
};

/// Picks the settlement button to press: the path of a button below the settlement form's root, or
/// empty to leave the form alone for this frame. Never asked while an ad is on screen.
using RewardButtonPolicy = std::function<std::string(const SettlementView& settlement)>;

/// The plain reward: the settlement's normal reward button (empty for a form without one).
std::string PressPlainReward(const SettlementView& settlement);

/// The reward an ad multiplies whenever the settlement offers it (its multiplied button unmasked),
/// the plain one when no ad becomes ready or the ad did not pay (closed early, failed to load).
std::string PressAdReward(const SettlementView& settlement);

/// Plays the game through the inputs a person has: it taps the menu's start button and the
/// settlement's reward button through the forms' pointer path, and steers the on-screen joystick
/// with a finger dragged in any direction. It reads the level (the rider, the enemies and their
/// motion) to choose where to go, and never calls the game's operations itself. While an ad is on
/// screen it touches nothing: the test ads close themselves.
///
/// Each frame: `BeforeFrame()` (after the platform's own input, before the game's step) feeds the
/// frame's touches. With a fixed seed and a fixed frame delta, a run repeats frame for frame.
class Autoplay {
public:
    /// Plays `game`, which must outlive it, pressing settlement buttons chosen by `rewardPolicy`.
    explicit Autoplay(GameStartup& game, RewardButtonPolicy rewardPolicy = PressPlainReward);

    /// Looks at the game and feeds this frame's touches into its input.
    void BeforeFrame();

    /// Touch that holds the joystick, and touch that taps buttons.
    static constexpr engine::PointerId JoystickFinger = 0;
    static constexpr engine::PointerId ButtonFinger = 1;
    /// The window a headless run pretends to have: a phone held upright.
    static constexpr glm::ivec2 HeadlessWindow{720, 1280};

private:
    // What the rider is doing about its current target.
    enum class Phase : std::uint8_t {
        Chase,     // finger down, steering towards where the target will be
        Release,   // finger lifted: waiting for the dash to begin
        Dash,      // the dash runs
        ThrowOff,  // standing still until the load is thrown off
    };

    // One enemy's motion as seen from frame to frame.
    struct Track {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        std::int64_t frame = -1;
    };

    void TapButtons();
    // Follows the settlement on screen and the ads over it; false while an ad is up.
    bool WatchSettlement();
    bool TapElement(UGuiForm& form, const std::string& path);
    void Play(Player& player);
    void TrackEnemies(const Player& player);
    Enemy* ChooseTarget(const glm::vec3& rider) const;
    // Seconds until the lance's reach meets the enemy when travelling at `speed`, or none past the horizon.
    std::optional<float> InterceptSeconds(const glm::vec3& rider, const Track& track, float speed,
                                          float horizon) const;
    // The flat direction along which the lance's line passes through `point`.
    glm::vec2 LanceAim(const glm::vec3& rider, const glm::vec3& point) const;
    void Hold(glm::vec2 direction);
    void Lift();
    std::optional<glm::vec2> JoystickCentre();

    GameStartup* m_Game;
    RewardButtonPolicy m_RewardPolicy;
    std::int64_t m_Frame = 0;

    // Button taps: the form serial last tapped and when, and a tap whose lift is due next frame.
    std::optional<int> m_TappedForm;
    std::int64_t m_TapFrame = 0;
    std::int64_t m_NextTapAttempt = 0;
    std::optional<glm::vec2> m_PendingLift;
    std::int64_t m_MenuSeenFrame = -1;

    // The settlement on screen (its form serial) as the reward policy sees it, and whether an ad
    // is up over it.
    std::optional<int> m_SettlementForm;
    SettlementView m_Settlement;
    double m_SettlementSince = 0.0;
    bool m_AdUp = false;
    bool m_AdRewarded = false;  // the ad up now is a rewarded one, already counted

    // The joystick finger.
    bool m_Holding = false;
    glm::vec2 m_Centre{0.0f};
    glm::vec2 m_Finger{0.0f};

    Phase m_Phase = Phase::Chase;
    std::int64_t m_PhaseFrame = 0;
    int m_TargetId = 0;
    std::int64_t m_TargetSince = 0;
    std::map<int, Track> m_Tracks;  // by entity id, so that every run orders them alike
    Track m_RiderTrack;
    std::map<int, std::int64_t> m_GivenUp;  // targets chased too long, and until which frame they rest
    float m_LanceOffset = 0.6f;             // the lance rides this far right of the rider's centre
};

}  // namespace app
}  // namespace tervane
