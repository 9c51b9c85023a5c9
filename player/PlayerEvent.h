#pragma once

#include "engine/animation/IClipEventReceiver.h"
#include "engine/scene/Behaviour.h"

namespace tervane {

class Player;

/// Receives the rider's animation events ("SetIdle", "ThrowOffEnemy") on the player's root object.
/// An event named "Feedback.<Sequence>" plays that feedback sequence of the rider, so a clip can
/// place its sound and shake on the frame they belong to.
class PlayerEvent final : public engine::Behaviour, public engine::IClipEventReceiver {
public:
    void Init(Player* player);
    /// Asks the rider to stand.
    void SetIdle();
    /// The throw-off clip's moment: the enemies come loose.
    void ThrowOffEnemy();
    /// Plays the rider's feedback sequence called `sequence`.
    void PlayFeedback(const std::string& sequence);

    bool OnClipEvent(const std::string& function) override;

private:
    Player* player = nullptr;
};

}  // namespace tervane
