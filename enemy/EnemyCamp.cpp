#include "enemy/EnemyCamp.h"

namespace tervane {

void EnemyCamp::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    m_CampData = RecordAs<EnemyCampData>(userData);
}

void EnemyCamp::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_CampData.reset();
    Entity::OnHide(isShutdown, userData);
}

}  // namespace tervane
