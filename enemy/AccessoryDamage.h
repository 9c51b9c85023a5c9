#pragma once

#include "enemy/AccessoryDamageData.h"
#include "enemy/Damage.h"

#include <memory>

namespace tervane {

/// A damage volume that hangs on its owner (a weapon) at a named point and sits exactly on it.
class AccessoryDamage : public Damage {
public:
    AccessoryDamageData* GetAccessoryDamageData() const { return m_AccessoryDamageData.get(); }

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;

private:
    std::shared_ptr<AccessoryDamageData> m_AccessoryDamageData;
};

}  // namespace tervane
