#pragma once

#include "entity/AccessoryEffectData.h"
#include "entity/Entity.h"

#include <memory>
#include <string>

namespace tervane {

/// A timed effect that hangs on its owner and hides itself once its keep time has passed (at
/// least; an eternal one stays until its owner's code hides it).
class AccessoryEffect : public Entity {
public:
    AccessoryEffectData* GetAccessoryEffectData() const { return m_AccessoryEffectData.get(); }
    /// The point it hangs at; empty before the first show.
    const std::string& GetAttachPoint() const { return m_AttachPoint; }
    /// Game seconds since the show.
    float GetElapseSeconds() const { return m_ElapseSeconds; }
    /// True once a finite keep time has been reached; the effect then hides itself.
    bool IsExpired() const;

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                    const framework::UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    std::shared_ptr<AccessoryEffectData> m_AccessoryEffectData;
    std::string m_AttachPoint;
    float m_ElapseSeconds = 0.0f;
};

}  // namespace tervane
