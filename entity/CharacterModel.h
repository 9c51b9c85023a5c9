#pragma once

#include "entity/CharacterModelData.h"
#include "entity/Entity.h"

#include <memory>

namespace engine {
class AnimationPlayer;
}

namespace tervane {

/// A visible rider or soldier model: attaches itself under its body at the named point and sits
/// exactly on it.
class CharacterModel : public Entity {
public:
    /// The first animation player among the model's active objects, its root included.
    engine::AnimationPlayer* GetAnimancer() const;
    /// Takes the record; false when the show data is another kind.
    bool SetData(const framework::UserData& userData);
    /// Asks the entity manager to attach this model under its owner at the attach point's path.
    void SetAttach();

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;

private:
    std::shared_ptr<CharacterModelData> data;
};

}  // namespace tervane
