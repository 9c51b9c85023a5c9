#pragma once

#include "enemy/ArrowData.h"
#include "engine/core/Object.h"
#include "entity/AccessoryDecorations.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <memory>

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace tervane {

/// An aiming arrow hung on its owner: a stretchable graphic (its first child) and a boundary object
/// (its second child), both driven by one force value. Published at "Player.Arrow.EntityLogic".
class Arrow : public AccessoryDecorations {
public:
    /// Texture scale of the graphic for a force: (1, -0.72 - 0.28 force); not clamped.
    static glm::vec2 GetTexScale(float force);

    ArrowData* GetMainData() const { return m_MainData.get(); }
    /// The main-texture scale last given to the graphic.
    const glm::vec2& GetMainTextureScale() const { return m_MainTextureScale; }
    engine::GameObject* GetBoundary() const { return m_Boundary.Get(); }

    /// Turns the arrow to a world rotation.
    void SetQuaternion(const glm::quat& qua);
    /// Drives the boundary and the graphic.
    void SetForce(float force);
    /// The boundary shows exactly for a positive force.
    void SetBoundary(float force);
    /// Stretches the graphic's main texture for the force.
    void SetForceMaterial(float force);

protected:
    void OnShow(const framework::UserData& userData) override;

private:
    void InitField();
    void SetDataNode();

    std::shared_ptr<ArrowData> m_MainData;
    engine::Handle<engine::MeshRenderer> m_ArrowMaterial;
    engine::Handle<engine::GameObject> m_Boundary;
    glm::vec2 m_MainTextureScale{1.0f, 1.0f};
};

}  // namespace tervane
