/*
 * Holds what to draw and derives from it the cache key, source primitive and stretch, which
 * RefreshMeshKey must recompute after each change of shape or mesh name.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRendererSettings& settings) {
    Apply(settings);
}

void MeshRenderer::Apply(const MeshRendererSettings& settings) {
    m_Settings = settings;
    RefreshMeshKey();
    SetEnabled(settings.enabled);
}

void MeshRenderer::SetPrimitive(const PrimitiveSettings& primitive) {
    m_Settings.primitive = primitive;
    // A name left here would win over the new primitive.
    m_Settings.mesh.clear();
    RefreshMeshKey();
}

void MeshRenderer::SetMesh(const std::string& name) {
    m_Settings.mesh = name;
    RefreshMeshKey();
}

void MeshRenderer::RefreshMeshKey() {
    m_MeshPrimitive = m_Settings.primitive;
    // A named mesh, or a primitive without a unit form, is drawn unstretched.
    m_MeshScale = glm::vec3(1.0f);
    if (m_Settings.mesh.empty()) {
        PrimitiveSettings unit;
        glm::vec3 scale;
        if (Primitives::UnitForm(m_Settings.primitive, unit, scale)) {
            m_MeshPrimitive = unit;
            m_MeshScale = scale;
        }
        m_MeshKey = "primitive:";
        m_MeshKey.append(Primitives::CacheKey(m_MeshPrimitive));
    } else {
        // The prefix keeps an asset's name from colliding with a primitive's key.
        m_MeshKey = "mesh:";
        m_MeshKey.append(m_Settings.mesh);
    }
}

}  // namespace engine
