#pragma once

#include "engine/core/Object.h"
#include "framework/core/UserData.h"
#include "framework/entity/EntityLogic.h"
#include "framework/event/GameEventArgsOf.h"

#include <string>
#include <typeindex>

namespace framework {

/// An entity has been shown (its OnShow has run).
class ShowEntitySuccessEventArgs final : public GameEventArgsOf<ShowEntitySuccessEventArgs> {
public:
    /// Null once the entity is gone; keep the id to find it again.
    EntityLogic* Entity() const { return m_Entity.Get(); }
    int EntityId = 0;
    std::type_index EntityLogicType = typeid(void);
    std::string AssetName;
    float Duration = 0.0f;
    framework::UserData UserData;

    void SetEntity(EntityLogic* entity) { m_Entity = entity; }
    void Clear() override {
        m_Entity.Reset();
        EntityId = 0;
        EntityLogicType = typeid(void);
        AssetName.clear();
        Duration = 0.0f;
        UserData = {};
    }

private:
    engine::Handle<EntityLogic> m_Entity;
};

/// A show that did not happen; the message names the entity, the asset and the reason.
class ShowEntityFailureEventArgs final : public GameEventArgsOf<ShowEntityFailureEventArgs> {
public:
    int EntityId = 0;
    std::type_index EntityLogicType = typeid(void);
    std::string AssetName;
    std::string EntityGroupName;
    std::string ErrorMessage;
    framework::UserData UserData;

    void Clear() override {
        EntityId = 0;
        EntityLogicType = typeid(void);
        AssetName.clear();
        EntityGroupName.clear();
        ErrorMessage.clear();
        UserData = {};
    }
};

}  // namespace framework
