#pragma once

#include "entity/Entity.h"
#include "entity/HorseModelData.h"

#include <memory>

namespace engine {
class AnimationPlayer;
}

namespace tervane {

/// A visible horse model: attaches itself under its body and then shows its rider model, which
/// attaches under the same body at the horse's "renwu" point.
class HorseModel : public Entity {
public:
    engine::AnimationPlayer* GetAnimancer() const;
    bool SetData(const framework::UserData& userData);
    void SetAttach();
    /// Shows the rider model (type `characterId`) for the horse's body.
    void ShowHorsemanModel();

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;

private:
    std::shared_ptr<HorseModelData> data;
};

}  // namespace tervane
