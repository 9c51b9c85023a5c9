#pragma once

#include "enemy/WeaponData.h"
#include "engine/core/Object.h"
#include "entity/Entity.h"

#include <glm/vec3.hpp>

#include <memory>

namespace engine {
class Routine;
}

namespace tervane {

class AccessoryDamage;

/// A weapon that hangs on its carrier at a named point and, while its carrier fights, carries a
/// damage trigger.
class Weapon : public Entity {
public:
    /// Seconds an attack effect stays.
    static constexpr float AttackEffectKeepSeconds = 3.0f;

    WeaponData* GetWeaponData() const { return m_WeaponData.get(); }
    /// The damage trigger now hanging on the weapon, or null.
    AccessoryDamage* GetAccessoryDamage() const { return m_AccessoryDamage.Get(); }

    /// Hangs a damage trigger on the weapon.
    void StartCombat();
    /// Removes the damage trigger, also one that has not arrived yet; nothing once the weapon is hidden.
    void StopCombat();
    void CreateDamageTrigger();
    void DestroyDamageTrigger();
    /// Plays the weapon's attack sound following the weapon.
    void PlayAttackAudio();
    /// Shows the weapon's attack effect at a world point for 3 s.
    void PlayAttackEffectAtPoint(const glm::vec3& point);
    void TryAttack() {}
    float GetAttackInterval() const;
    float GetRepelStrength() const;
    /// Asks the entity manager to hang the weapon on its carrier at the record's point.
    void SetAttach();

protected:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnAttached(framework::EntityLogic* child, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;

private:
    engine::Routine DestroyDamageTriggerIE();

    std::shared_ptr<WeaponData> m_WeaponData;
    engine::Handle<AccessoryDamage> m_AccessoryDamage;
};

}  // namespace tervane
