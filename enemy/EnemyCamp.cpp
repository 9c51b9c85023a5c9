#include "enemy/EnemyCamp.h"

#include "engine/scene/Transform.h"

#include <spdlog/spdlog.h>

namespace tervane {

void EnemyCamp::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    m_CampData = RecordAs<EnemyCampData>(userData);
    const auto position = GetTransform()->GetPosition();
    spdlog::info("Enemy camp {} shown at ({:.2f}, {:.2f}, {:.2f})", Id(), position.x, position.y, position.z);
}

void EnemyCamp::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_CampData.reset();
    Entity::OnHide(isShutdown, userData);
}

}  // namespace tervane
