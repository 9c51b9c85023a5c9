/*
 * Shows a text record as a child of its owner: the show step stores the record, asks for the
 * attach and writes the content, and the attach callback then settles the transform on the point.
 */
#include "entity/AccessoryText.h"

#include "engine/scene/GameObject.h"
#include "entity/AccessoryAttach.h"
#include "entity/AccessoryTextLabel.h"

namespace tervane {

void AccessoryText::OnShow(const framework::UserData& userData) {
    Entity::OnShow(userData);
    // The record must be stored first, because both steps below read the owner, the point name and
    // the content from it.
    SetData(userData);
    SetAttach();
    SetText();
}

void AccessoryText::SetData(const framework::UserData& userData) {
    if (auto record = RecordAs<AccessoryTextData>(userData)) {
        m_AccessoryTextData = std::move(record);
    }
}

void AccessoryText::SetAttach() {
    if (m_AccessoryTextData) {
        AccessoryAttach::Attach(*this, m_AccessoryTextData->OwnerId(),
                                m_AccessoryTextData->AccessoryPointName());
    }
}

void AccessoryText::SetText() {
    auto* label = GetGameObject()->GetComponent<AccessoryTextLabel>();
    // Without a label component or a stored record, nothing is written.
    if (label != nullptr && m_AccessoryTextData) {
        label->SetText(m_AccessoryTextData->Content());
    }
}

void AccessoryText::OnAttachTo(framework::EntityLogic* parent, engine::Transform* parentTransform,
                               const framework::UserData& userData) {
    Entity::OnAttachTo(parent, parentTransform, userData);
    AccessoryAttach::SitOnPoint(GetTransform());
}

}  // namespace tervane
