/*
 * Shows a decoration by keeping its typed record and requesting attachment to the owner; the
 * attach callback then places it on the point.
 */
#include "entity/AccessoryDecorations.h"

#include "entity/AccessoryAttach.h"

namespace tervane {

void AccessoryDecorations::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    m_AccessoryDecorationsData = RecordAs<AccessoryDecorationsData>(userData);
    // A record of another type leaves the decoration unattached, and m_AttachPoint keeps its
    // earlier value.
    if (!m_AccessoryDecorationsData) {
        return;
    }
    m_AttachPoint = m_AccessoryDecorationsData->AttachPoint();
    AccessoryAttach::Attach(*this, m_AccessoryDecorationsData->OwnerId(), m_AttachPoint);
}

void AccessoryDecorations::OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                                      const framework::UserData& userData) {
    Entity::OnAttachTo(parent, parentTransform, userData);
    AccessoryAttach::SitOnPoint(GetTransform());
}

}  // namespace tervane
