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
    m_Settings.mesh.clear();
    RefreshMeshKey();
}

void MeshRenderer::SetMesh(const std::string& name) {
    m_Settings.mesh = name;
    RefreshMeshKey();
}

void MeshRenderer::RefreshMeshKey() {
    if (m_Settings.mesh.empty()) {
        m_MeshKey = "primitive:";
        m_MeshKey.append(Primitives::CacheKey(m_Settings.primitive));
    } else {
        m_MeshKey = "mesh:";
        m_MeshKey.append(m_Settings.mesh);
    }
}

}  // namespace engine
