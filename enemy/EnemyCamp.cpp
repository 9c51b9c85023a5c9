/*
 * Runs one camp from show to hide. OnShow collects the queue points, subscribes to events and then
 * requests a leader and perhaps soldiers, each carrying the camp's id as owner. They come back
 * through OnShowEntitySuccess, which picks out those with that id, stores them in the record and
 * sets each soldier to follow a queue point. Updates move the camp and its points with the leader
 * until the leader is dead; then the squad is freed and the camp hides itself. The record holds
 * plain pointers to live enemies, so OnHide drops them.
 */
#include "enemy/EnemyCamp.h"

#include "enemy/EnemyData.h"
#include "enemy/EnemyHorseman.h"
#include "enemy/EnemyInfantry.h"
#include "engine/behavior/BehaviorTree.h"
#include "engine/core/Engine.h"
#include "engine/random/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "entity/EntityExtension.h"
#include "flow/GameEntry.h"
#include "flow/GameStartEventArgs.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/EntityEvents.h"
#include "framework/component/ServiceComponents.h"

#include <algorithm>

namespace tervane {

EnemyHorseman* EnemyCamp::GetHorseman() const {
    return data ? data->Horseman() : nullptr;
}

std::vector<EnemyInfantry*>& EnemyCamp::GetInfantryGroup() {
    return data->InfantryGroup();
}

void EnemyCamp::RemoveInfantryFromGroup(Enemy* enemy) {
    if (!data) {
        return;
    }
    auto& group = data->InfantryGroup();
    const auto it = std::find(group.begin(), group.end(), enemy);
    if (it != group.end()) {
        // Erasing moves later soldiers one place down the list but not in the formation: a queue
        // point is chosen just once, in CheckInfantry.
        group.erase(it);
    }
}

bool EnemyCamp::IsResReady() const {
    return data && data->Horseman() != nullptr &&
           static_cast<int32_t>(data->InfantryGroup().size()) >= data->InfantryCount();
}

void EnemyCamp::CheckReadyAndDoNext() {
    if (IsResReady() && data->Tree()) {
        data->Tree()->EnableBehavior();
    }
}

void EnemyCamp::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    data = RecordAs<EnemyCampData>(userData);
    if (!data) {
        return;
    }
    // Order matters: CreateInfantry takes its count from the points that InitField collects, and
    // the subscription must exist before the first request so that no show success is missed.
    InitField();
    SubscribeEvent();
    CreateHorseman();
    CreateInfantry();
}

void EnemyCamp::InitField() {
    data->SetTree(GetGameObject()->GetComponent<engine::bt::BehaviorTree>());
    auto& points = data->QueuePointGroup();
    points.clear();
    engine::Transform* transform = GetTransform();
    if (transform->GetChildCount() == 0) {
        return;
    }
    // The queue points are the children of the camp's first child; a camp with no child gets none,
    // and so requests no soldiers.
    engine::Transform* formation = transform->GetChild(0);
    for (int i = 0; i < formation->GetChildCount(); ++i) {
        points.push_back(formation->GetChild(i));
    }
}

void EnemyCamp::SubscribeEvent() {
    auto* events = GameEntry::Event();
    if (events == nullptr) {
        return;
    }
    // The handlers capture this, so both ids are kept for UnsubscribeEvent to end them when the
    // camp hides.
    m_ShowSuccessSubscription =
        events->Subscribe(framework::ShowEntitySuccessEventArgs::EventId(),
                          [this](const void* sender, const framework::GameEventArgs& args) {
                              OnShowEntitySuccess(sender, args);
                          });
    m_GameStartSubscription = events->Subscribe(
        GameStartEventArgs::EventId(),
        [this](const void* sender, const framework::GameEventArgs& args) { OnGameStart(sender, args); });
}

void EnemyCamp::UnsubscribeEvent() {
    auto* events = GameEntry::Event();
    if (events != nullptr) {
        if (m_ShowSuccessSubscription != 0) {
            events->Unsubscribe(framework::ShowEntitySuccessEventArgs::EventId(), m_ShowSuccessSubscription);
        }
        if (m_GameStartSubscription != 0) {
            events->Unsubscribe(GameStartEventArgs::EventId(), m_GameStartSubscription);
        }
    }
    m_ShowSuccessSubscription = 0;
    m_GameStartSubscription = 0;
}

void EnemyCamp::CreateHorseman() {
    auto* entities = GameEntry::Entity();
    if (entities == nullptr) {
        return;
    }
    // Id() is passed as the owner id, which CheckHorseman later compares to tell this camp's
    // leader from another's.
    auto horseman =
        std::make_shared<EnemyData>(EntityExtension::GenerateSerialId(*entities), HorsemanTypeId, Id());
    horseman->SetPosition(GetTransform()->GetPosition());
    horseman->SetScale(glm::vec3(HorsemanScale));
    EntityExtension::ShowEnemyHorseman(*entities, std::move(horseman));
}

void EnemyCamp::CreateInfantry() {
    auto* entities = GameEntry::Entity();
    engine::Random& random = engine::Engine::Current()->GetRandom();
    // The draw comes first, so it is used up even with no entity component. A value of 0.5 gives
    // no squad, 0.85 gives one.
    if (random.Value() < NoInfantryChance || entities == nullptr) {
        return;
    }
    const size_t count = data->QueuePointGroup().size();
    for (size_t i = 0; i < count; ++i) {
        auto soldier =
            std::make_shared<EnemyData>(EntityExtension::GenerateSerialId(*entities), InfantryTypeId, Id());
        // Separate statements fix the order of the draws, x before z. A camp at x = 10 places its
        // soldiers between 7 and 13.
        const float x = random.Range(-InfantrySpread, InfantrySpread);
        const float z = random.Range(-InfantrySpread, InfantrySpread);
        soldier->SetPosition(GetTransform()->GetPosition() + glm::vec3(x, 0.0f, z));
        EntityExtension::ShowEnemyInfantry(*entities, std::move(soldier));
    }
}

void EnemyCamp::OnShowEntitySuccess(const void*, const framework::GameEventArgs& args) {
    const auto* shown = dynamic_cast<const framework::ShowEntitySuccessEventArgs*>(&args);
    if (shown == nullptr || !data) {
        return;
    }
    framework::EntityLogic* entity = shown->Entity();
    CheckHorseman(entity);
    CheckInfantry(entity);
}

void EnemyCamp::CheckHorseman(framework::EntityLogic* entity) {
    auto* horseman = dynamic_cast<EnemyHorseman*>(entity);
    if (horseman != nullptr && horseman->GetOwnerId() == Id()) {
        data->SetHorseman(horseman);
    }
}

void EnemyCamp::CheckInfantry(framework::EntityLogic* entity) {
    auto* infantry = dynamic_cast<EnemyInfantry*>(entity);
    if (infantry == nullptr || infantry->GetOwnerId() != Id()) {
        return;
    }
    auto& group = data->InfantryGroup();
    group.push_back(infantry);
    // The slot is the soldier's place in the list, so a late arrival after a removal can land on a
    // point that an earlier soldier still holds.
    const auto index = static_cast<size_t>(std::find(group.begin(), group.end(), infantry) - group.begin());
    const auto& points = data->QueuePointGroup();
    // Points go out in order of show success, not of request: with no removals, the first soldier
    // gets point 0 and the third point 2. Beyond the last point a soldier gets null and stays
    // where it is.
    infantry->ForceFollow(index < points.size() ? points[index] : nullptr);
}

void EnemyCamp::OnGameStart(const void*, const framework::GameEventArgs&) {}

void EnemyCamp::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    Entity::OnUpdate(elapsedSeconds, realElapsedSeconds);
    if (!data) {
        return;
    }
    CheckHorsemanAliveAndDoNext();
    RefreshPos();
}

void EnemyCamp::CheckHorsemanAliveAndDoNext() {
    EnemyHorseman* horseman = data->Horseman();
    if (horseman == nullptr || !horseman->IsDeath()) {
        return;
    }
    // Free may start trees that touch the list; walk a copy.
    const std::vector<EnemyInfantry*> squad = data->InfantryGroup();
    for (EnemyInfantry* infantry : squad) {
        infantry->Free();
    }
    // Hiding comes last because OnHide empties the squad list, and the soldiers must be freed
    // before that.
    HideSelf();
}

void EnemyCamp::RefreshPos() {
    // HideSelf above clears the record when the manager hides the camp at once.
    if (!data || data->Horseman() == nullptr) {
        return;
    }
    engine::Transform* leader = data->Horseman()->GetTransform();
    // The points sit below the camp in the hierarchy, so moving it carries them along; turning
    // each point passes the leader's heading to the soldier that follows it.
    GetTransform()->SetPosition(leader->GetPosition());
    const glm::quat heading = leader->GetRotation();
    for (engine::Transform* point : data->QueuePointGroup()) {
        point->SetRotation(heading);
    }
}

void EnemyCamp::OnHide(bool isShutdown, const framework::UserData& userData) {
    Clear();
    UnsubscribeEvent();
    Entity::OnHide(isShutdown, userData);
}

void EnemyCamp::Clear() {
    if (data) {
        data->SetHorseman(nullptr);
        data->InfantryGroup().clear();
    }
}

}  // namespace tervane
