#pragma once

#include "enemy/IEnemyFeed.h"
#include "engine/scene/Behaviour.h"

namespace tervane {

class CharacterFeed;

/// An enemy's feedback over the CharacterFeed of its own object (the enemies' prefabs give it a run
/// and a be-hit sequence); without one every request is a no-op.
class EnemyFeed final : public engine::Behaviour, public IEnemyFeed {
public:
    void PlayRun() override;
    void PlayBeHit() override;

private:
    CharacterFeed* Feed() const;
};

}  // namespace tervane
