#pragma once

#include "engine/scene/Behaviour.h"

#include <string>

namespace engine {
class FeedbackPlayer;
}

namespace tervane {

/// A character's six feedback sequences (run, dash, parry, attack, be-hit, close-up), played on
/// the feedback player of the same object under the names set on the asset.
class CharacterFeed final : public engine::Behaviour {
public:
    void PlayRun() { Play(run); }
    void StopRun() { Stop(run); }
    void PlayDash() { Play(dash); }
    void StopDash() { Stop(dash); }
    void PlayParry() { Play(parry); }
    void PlayAttack() { Play(attack); }
    void StopAttack() { Stop(attack); }
    void PlayBeHit() { Play(beHit); }
    void PlayCloseUp() { Play(closeUp); }

    /// Plays any sequence of the feedback player by its name (clip events use it).
    void PlaySequence(const std::string& sequence) { Play(sequence); }

    /// The feedback player on this object, or null.
    engine::FeedbackPlayer* Player() const;

    // Names of the sequences in the feedback player; an empty name means the character has none.
    std::string run = "Run";
    std::string dash = "Dash";
    std::string parry = "Parry";
    std::string attack = "Attack";
    std::string beHit = "BeHit";
    std::string closeUp = "CloseUp";

private:
    void Play(const std::string& sequence);
    void Stop(const std::string& sequence);
};

}  // namespace tervane
