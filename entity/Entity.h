#pragma once

#include "entity/EntityData.h"
#include "framework/entity/EntityLogic.h"

#include <memory>

namespace tervane {

/// Base of every entity of the game world: takes the data record it is shown with, applies the
/// record's placement, and can hide itself.
class Entity : public framework::EntityLogic {
public:
    ~Entity() override = default;

    /// The record of the current show, or null when the user data was not an `EntityData`.
    EntityData* GetEntityData() const { return m_EntityData.get(); }
    /// The first behaviour of type T on the entity's object or its children (e.g. its animator).
    engine::Behaviour* CachedAnimator() const { return m_CachedAnimator; }
    void SetCachedAnimator(engine::Behaviour* animator) { m_CachedAnimator = animator; }

    /// Hides this entity if the entity manager still has it; a second call does nothing.
    void HideSelf();

protected:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;

    /// The user data as a shared record of type T (or derived), or null.
    template <class T>
    static std::shared_ptr<T> RecordAs(const framework::UserData& userData) {
        return std::dynamic_pointer_cast<T>(userData.Shared());
    }

private:
    std::shared_ptr<EntityData> m_EntityData;
    engine::Behaviour* m_CachedAnimator = nullptr;
};

}  // namespace tervane
