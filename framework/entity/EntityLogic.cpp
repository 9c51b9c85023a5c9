/*
 * Supplies the default behaviour of the entity callbacks. The base OnShow and OnHide open and
 * close the period in which SetVisible works, and SetVisible passes real changes on to
 * OnSetVisible, which switches the object. Attaching and detaching move only the transform.
 */
#include "framework/entity/EntityLogic.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/entity/EntityManager.h"

#include <spdlog/spdlog.h>

namespace framework {

EntityLogic::~EntityLogic() = default;

EntityManager* EntityLogic::GetEntityManager() const {
    return m_Manager.Get();
}

void EntityLogic::SetVisible(bool visible) {
    if (!m_Available) {
        spdlog::warn("entity {} ('{}') is not available; its visibility stays as it is", m_Id, m_AssetName);
        return;
    }
    if (m_Visible == visible) {
        return;
    }
    m_Visible = visible;
    OnSetVisible(visible);
}

void EntityLogic::OnInit(const UserData& /*userData*/) {}

void EntityLogic::OnRecycle() {}

void EntityLogic::OnShow(const UserData& /*userData*/) {
    // Must come before SetVisible, which refuses while the entity is not available.
    m_Available = true;
    // A pooled instance comes back inactive; make sure it shows even if the flag already says so.
    m_Visible = false;
    SetVisible(true);
}

void EntityLogic::OnHide(bool /*isShutdown*/, const UserData& /*userData*/) {
    // Runs while the entity is still available; after the flag is cleared SetVisible would refuse
    // and the object would stay active.
    SetVisible(false);
    m_Available = false;
}

void EntityLogic::OnAttached(EntityLogic* /*child*/, engine::Transform* /*parentTransform*/,
                             const UserData& /*userData*/) {}

void EntityLogic::OnDetached(EntityLogic* /*child*/, const UserData& /*userData*/) {}

void EntityLogic::OnAttachTo(EntityLogic* /*parent*/, engine::Transform* parentTransform,
                             const UserData& /*userData*/) {
    if (parentTransform) {
        GetTransform()->SetParent(parentTransform, false);
    }
}

void EntityLogic::OnDetachFrom(EntityLogic* /*parent*/, const UserData& /*userData*/) {
    GetTransform()->SetParent(nullptr, true);
}

void EntityLogic::OnUpdate(float /*elapsedSeconds*/, float /*realElapsedSeconds*/) {}

void EntityLogic::OnSetVisible(bool visible) {
    GetGameObject()->SetActive(visible);
}

void EntityLogic::OnDestroy() {
    // The handle is empty before the first show and once the manager is gone; there is then no
    // record to drop.
    if (EntityManager* manager = m_Manager.Get()) {
        manager->OnLogicDestroyed(*this);
    }
}

}  // namespace framework
