#pragma once

#include "entity/AccessoryObjectData.h"

#include <cmath>
#include <string>

namespace tervane {

/// A timed effect hung on its owner; a keep time of -1 lasts for ever.
class AccessoryEffectData : public AccessoryObjectData {
public:
    /// Keep time that never expires.
    static constexpr float EternalKeepTime = -1.0f;

    /// `keepTime` in seconds of game time.
    AccessoryEffectData(int32_t entityId, int32_t typeId, int32_t ownerId, std::string attachPoint,
                        float keepTime)
        : AccessoryObjectData(entityId, typeId, ownerId, CampType::Unknown),
          m_AttachPoint(std::move(attachPoint)),
          m_KeepTime(keepTime) {}

    const std::string& AttachPoint() const { return m_AttachPoint; }
    float KeepTime() const { return m_KeepTime; }
    /// True for a keep time within 0.01 of -1.
    bool IsEternalLife() const { return std::fabs(m_KeepTime - EternalKeepTime) < 0.01f; }

private:
    std::string m_AttachPoint;
    float m_KeepTime;
};

}  // namespace tervane
