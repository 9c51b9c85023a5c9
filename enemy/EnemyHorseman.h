#pragma once

#include "enemy/Enemy.h"

namespace tervane {

/// A camp's mounted leader: rides its horse model, acts on its own behaviour tree against the
/// rider once the level starts.
class EnemyHorseman : public Enemy {
public:
    static constexpr int32_t HorseModelTypeId = 10202;
    static constexpr int32_t RiderModelTypeId = 10102;

    /// Base run feedback, then the horse's and the rider's run clips.
    void Run() override;
    /// Runs and starts the tree with the rider as its "Player".
    void Play() override;

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnAttached(framework::EntityLogic* child, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    /// The horse falls when its rider is struck.
    void OnStruck() override;
};

}  // namespace tervane
