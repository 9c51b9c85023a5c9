#pragma once

#include "enemy/EnemyCampData.h"
#include "entity/Entity.h"

#include <memory>

namespace tervane {

/// An enemy camp: a mounted leader and, now and then, a squad of foot soldiers in formation.
class EnemyCamp : public Entity {
public:
    EnemyCampData* GetCampData() const { return m_CampData.get(); }

protected:
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;

private:
    std::shared_ptr<EnemyCampData> m_CampData;
};

}  // namespace tervane
