#pragma once

#include "engine/render/MeshRendererSettings.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace engine {

/// Draws a mesh with one material at its object's transform. The renderer finds it by walking the
/// world each frame and draws it while it is active-and-enabled and its object's layer is in the
/// camera's culling mask. The mesh itself is uploaded by the renderer on first use and cached there.
class MeshRenderer final : public Behaviour {
public:
    explicit MeshRenderer(const MeshRendererSettings& settings = {});

    /// Takes every setting, the enabled flag included.
    void Apply(const MeshRendererSettings& settings);
    const MeshRendererSettings& GetSettings() const { return m_Settings; }

    /// The material; a change shows from the next frame on.
    const MaterialSettings& GetMaterial() const { return m_Settings.material; }
    void SetMaterial(const MaterialSettings& material) { m_Settings.material = material; }
    void SetColor(const glm::vec4& color) { m_Settings.material.color = color; }

    /// Switches to a generated primitive (clears any mesh asset name).
    void SetPrimitive(const PrimitiveSettings& primitive);

    /// Switches to a mesh registered with the renderer under `name`.
    void SetMesh(const std::string& name);

    /// Whether a blob shadow is drawn under the object.
    bool GetCastShadows() const { return m_Settings.castShadows; }
    void SetCastShadows(bool cast) { m_Settings.castShadows = cast; }

    /// The key of the renderer's mesh cache this renderer draws ("primitive:..." or "mesh:NAME").
    /// Primitives that differ only in size share the unit-size mesh, stretched by GetMeshScale.
    const std::string& GetMeshKey() const { return m_MeshKey; }

    /// The primitive the cached mesh is built from (the unit-size one when it is shared).
    const PrimitiveSettings& GetMeshPrimitive() const { return m_MeshPrimitive; }

    /// The stretch from the cached mesh to this renderer's own size; 1 when it is not shared.
    const glm::vec3& GetMeshScale() const { return m_MeshScale; }

private:
    void RefreshMeshKey();

    MeshRendererSettings m_Settings;
    std::string m_MeshKey;
    PrimitiveSettings m_MeshPrimitive;
    glm::vec3 m_MeshScale{1.0f};
};

}  // namespace engine
