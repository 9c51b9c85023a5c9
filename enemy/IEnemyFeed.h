#pragma once

namespace tervane {

/// The feedback sequences an enemy plays (implemented by the character feedback player found
/// among the enemy's children).
class IEnemyFeed {
public:
    virtual ~IEnemyFeed() = default;

    virtual void PlayRun() = 0;
    virtual void PlayBeHit() = 0;
};

}  // namespace tervane
