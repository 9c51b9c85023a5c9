/*
 * Hangs a damage volume on its owner: OnShow takes the record and requests the attachment, and
 * OnAttachTo then seats the volume on the point.
 */
#include "enemy/AccessoryDamage.h"

#include "entity/AccessoryAttach.h"

namespace tervane {

void AccessoryDamage::OnShow(const framework::UserData& userData) {
    Damage::OnShow(userData);
    m_AccessoryDamageData = RecordAs<AccessoryDamageData>(userData);
    // With a null record nothing is attached, and GetAccessoryDamageData() returns null.
    if (m_AccessoryDamageData) {
        AccessoryAttach::Attach(*this, m_AccessoryDamageData->OwnerId(),
                                m_AccessoryDamageData->AttachPoint());
    }
}

void AccessoryDamage::OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                                 const framework::UserData& userData) {
    Damage::OnAttachTo(parent, parentTransform, userData);
    // The point's frame wins over the chunk's scale.
    AccessoryAttach::SitOnPoint(GetTransform());
}

}  // namespace tervane
