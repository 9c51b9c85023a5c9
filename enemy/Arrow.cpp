/*
 * Finds the arrow's two children on show, publishes the arrow in the data nodes, and then turns
 * one force value into the boundary's visibility and a texture scale. Each show starts with the
 * boundary hidden and force 0. The scale is only stored here.
 */
#include "enemy/Arrow.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "flow/Constant.h"
#include "flow/GameEntry.h"
#include "framework/component/ServiceComponents.h"

namespace tervane {

// Force 0 gives a y scale of -0.72, force 0.5 gives -0.86 and force 1 gives -1.
glm::vec2 Arrow::GetTexScale(float force) {
    return {1.0f, -0.72f - 0.28f * force};
}

void Arrow::OnShow(const framework::UserData& userData) {
    AccessoryDecorations::OnShow(userData);
    m_MainData = RecordAs<ArrowData>(userData);
    InitField();
    SetDataNode();
    if (auto* boundary = m_Boundary.Get()) {
        boundary->SetActive(false);
    }
    SetForceMaterial(0.0f);
}

void Arrow::InitField() {
    engine::Transform* transform = GetTransform();
    // Cleared first, so that a show with fewer children keeps no handle from the show before.
    m_ArrowMaterial.Reset();
    m_Boundary.Reset();
    if (transform->GetChildCount() > 0) {
        m_ArrowMaterial = transform->GetChild(0)->GetGameObject()->GetComponent<engine::MeshRenderer>();
    }
    if (transform->GetChildCount() > 1) {
        m_Boundary = transform->GetChild(1)->GetGameObject();
    }
}

void Arrow::SetDataNode() {
    if (auto* nodes = GameEntry::DataNode()) {
        nodes->SetData(Constant::DataNode::ArrowEntityLogic, framework::Variable::Object(this));
    }
}

void Arrow::SetQuaternion(const glm::quat& qua) {
    GetTransform()->SetRotation(qua);
}

void Arrow::SetForce(float force) {
    SetBoundary(force);
    SetForceMaterial(force);
}

void Arrow::SetBoundary(float force) {
    if (auto* boundary = m_Boundary.Get()) {
        boundary->SetActive(force > 0.0f);
    }
}

void Arrow::SetForceMaterial(float force) {
    // TODO(render): materials have no texture scale yet; the value is kept for when they do.
    m_MainTextureScale = GetTexScale(force);
}

}  // namespace tervane
