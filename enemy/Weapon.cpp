/*
 * Runs a carried weapon from being shown to being hidden. Showing stores the record and asks for
 * attachment to the owner. StartCombat requests the damage trigger as an entity of its own, which
 * comes back through OnAttached; until then m_AccessoryDamage is null. StopCombat starts a routine
 * that waits for that handle and then hides the trigger, so it may be called right after
 * StartCombat.
 */
#include "enemy/Weapon.h"

#include "enemy/AccessoryDamage.h"
#include "engine/core/Engine.h"
#include "engine/sequence/Routine.h"
#include "engine/sequence/SequenceScheduler.h"
#include "engine/sequence/SequenceWait.h"
#include "entity/AccessoryAttach.h"
#include "entity/EntityExtension.h"
#include "flow/GameEntry.h"
#include "flow/SoundExtension.h"
#include "framework/component/EntityComponent.h"
#include "framework/component/SoundComponent.h"

#include <spdlog/spdlog.h>

namespace tervane {

void Weapon::OnInit(const framework::UserData& userData) {
    Entity::OnInit(userData);
}

void Weapon::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    // Without a record the weapon is not attached, no trigger is created, and the interval and
    // strength getters return 0.
    m_WeaponData = RecordAs<WeaponData>(userData);
    if (m_WeaponData) {
        SetAttach();
    }
}

void Weapon::SetAttach() {
    if (m_WeaponData) {
        AccessoryAttach::Attach(*this, m_WeaponData->OwnerId(), m_WeaponData->AccessoryPointName());
    }
}

void Weapon::OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                        const framework::UserData& userData) {
    Entity::OnAttachTo(parent, parentTransform, userData);
    AccessoryAttach::SitOnPoint(GetTransform());
}

void Weapon::OnAttached(framework::EntityLogic* child, engine::Transform* parentTransform,
                        const framework::UserData& userData) {
    Entity::OnAttached(child, parentTransform, userData);
    // The cast lets other children attach without touching the handle; a later damage trigger
    // overwrites an earlier one.
    if (auto* damage = dynamic_cast<AccessoryDamage*>(child)) {
        m_AccessoryDamage = damage;
    }
}

void Weapon::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_AccessoryDamage.Reset();
    // DestroyDamageTriggerIE is started with this weapon as its owner, so this also ends a wait
    // for a trigger that has not arrived.
    if (auto* engineRoot = engine::Engine::Current()) {
        engineRoot->Sequences().StopAll(this);
    }
    Entity::OnHide(isShutdown, userData);
}

void Weapon::StartCombat() {
    CreateDamageTrigger();
}

void Weapon::StopCombat() {
    DestroyDamageTrigger();
}

void Weapon::CreateDamageTrigger() {
    auto* entities = GameEntry::Entity();
    if (entities == nullptr || !m_WeaponData) {
        return;
    }
    EntityExtension::ShowAccessoryDamage(*entities, m_WeaponData->GetDamageData());
}

void Weapon::DestroyDamageTrigger() {
    // OnHide has already cleared the handle of a hidden weapon, so a routine started now would
    // find no trigger to hide.
    if (!IsAvailable()) {
        return;
    }
    engine::Engine::Current()->Sequences().Start(this, DestroyDamageTriggerIE());
}

engine::Routine Weapon::DestroyDamageTriggerIE() {
    // The trigger may still be on its way: wait for it, so that a quick stop still removes it.
    while (!m_AccessoryDamage) {
        co_await engine::NextFrame();
    }
    m_AccessoryDamage->HideSelf();
    m_AccessoryDamage.Reset();
}

void Weapon::PlayAttackAudio() {
    auto* sound = GameEntry::Sound();
    if (sound != nullptr && m_WeaponData) {
        SoundExtension::PlaySound(*sound, m_WeaponData->AttackSoundIndex(), GetTransform());
    }
}

void Weapon::PlayAttackEffectAtPoint(const glm::vec3& point) {
    if (!m_WeaponData) {
        return;
    }
    // TODO(effects): show effect m_AttackEffectIndex at `point` for AttackEffectKeepSeconds once the
    // visual effect entity exists.
    spdlog::debug("Weapon {}: effect {} at ({}, {}, {}) waits for the effect entity", Id(),
                  m_WeaponData->AttackEffectIndex(), point.x, point.y, point.z);
}

float Weapon::GetAttackInterval() const {
    return m_WeaponData ? m_WeaponData->AttackInterval() : 0.0f;
}

float Weapon::GetRepelStrength() const {
    return m_WeaponData ? m_WeaponData->RepelStrength() : 0.0f;
}

}  // namespace tervane
