#pragma once

#include "engine/render/FrameStats.h"
#include "engine/render/Image.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Camera;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class ShaderProgram;
class Window;
class World;

/// Draws a World through a Camera into the window's drawable with OpenGL ES 3.0. Owns the GL
/// resources of the 3D scene: the programs (compiled once at creation), the meshes (uploaded on first
/// use and cached by primitive settings or asset name) and the named textures. Create it after the
/// window, destroy it before; every call needs the window's context current.
class Renderer {
public:
    /// Compiles the programs; null with the reason in `error`. The window must outlive the renderer.
    static std::unique_ptr<Renderer> Create(const Window& window, std::string& error);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Ambient, fog, sky and shadow settings used by every frame from now on.
    RenderSettings& GetRenderSettings() { return m_Settings; }
    const RenderSettings& GetRenderSettings() const { return m_Settings; }
    void SetRenderSettings(const RenderSettings& settings) { m_Settings = settings; }

    /// Draws one camera's view of `world`, full window:
    ///  1. clear as the camera's clear flags say (and draw the sky for Skybox);
    ///  2. gather active-and-enabled mesh renderers on layers in the camera's mask, cull to the view;
    ///  3. draw the opaque ones grouped by material, front to back within a group;
    ///  4. draw the blob shadows;
    ///  5. draw transparent renderers and particle systems back to front.
    void RenderFrame(World& world, const Camera& camera);

    /// Draws every active-and-enabled camera of `world`, in increasing depth.
    void RenderCameras(World& world);

    /// Advances every active-and-enabled particle system by `deltaSeconds` (game time).
    void UpdateParticles(World& world, float deltaSeconds);

    /// Uploads a mesh asset that mesh renderers can name; replaces one of the same name. False with
    /// the problem in `error` (the old mesh, if any, stays).
    bool RegisterMesh(const std::string& name, const MeshData& data, std::string& error);

    /// Decodes PNG bytes into a named texture (replacing one of the same name); false with the reason.
    bool LoadTexture(const std::string& name, std::span<const std::uint8_t> png, TextureFilter filter,
                     std::string& error);

    /// Takes ownership of a texture under `name`, replacing one of the same name.
    void AddTexture(const std::string& name, std::unique_ptr<Texture> texture);

    /// The named texture, or null; the pointer lives until the name is replaced or the renderer goes.
    const Texture* FindTexture(const std::string& name) const;

    /// The mesh a renderer draws, uploading a primitive on first use; null (warned once per name) for
    /// a mesh asset that was never registered.
    const Mesh* ResolveMesh(const MeshRenderer& renderer);

    /// Blocks until the GPU has carried out every command issued so far (for timing and screenshots).
    void Finish() const;

    /// The current drawable contents (call before SwapBuffers), rows from the top down.
    Image ReadPixels() const;

    /// ReadPixels written as a PNG; false with the reason in `error`.
    bool SavePng(const std::string& path, std::string& error) const;

    /// Counts of the last RenderFrame (RenderCameras adds up its cameras).
    const FrameStats& GetFrameStats() const { return m_Stats; }

    /// The drawable size frames are drawn at, in pixels.
    glm::ivec2 GetTargetSize() const;

private:
    struct DrawItem;

    explicit Renderer(const Window& window);

    void DrawSky(const Camera& camera, float aspect);
    void DrawParticles(const ParticleSystem& system, const Camera& camera, float aspect);
    const Texture& TextureOrWhite(const std::string& name);

    const Window* m_Window;
    RenderSettings m_Settings;
    FrameStats m_Stats;

    std::unique_ptr<ShaderProgram> m_MeshProgram;
    std::unique_ptr<ShaderProgram> m_SkyProgram;
    std::unique_ptr<ShaderProgram> m_ShadowProgram;
    std::unique_ptr<ShaderProgram> m_ParticleProgram;
    std::unique_ptr<Texture> m_White;

    std::unordered_map<std::string, std::unique_ptr<Mesh>> m_Meshes;
    std::unordered_map<std::string, std::unique_ptr<Texture>> m_Textures;
    std::unordered_set<std::string> m_ReportedMissing;

    std::uint32_t m_EmptyVertexArray = 0;
    std::uint32_t m_ShadowVertexArray = 0;
    std::uint32_t m_ShadowBuffer = 0;
    std::uint32_t m_ParticleVertexArray = 0;
    std::uint32_t m_ParticleBuffer = 0;
    std::uint32_t m_ParticleIndexBuffer = 0;

    // Reused from frame to frame so that drawing allocates nothing once warmed up.
    std::vector<DrawItem> m_Opaque;
    std::vector<DrawItem> m_Transparent;
    std::vector<float> m_ParticleVertices;
    std::vector<const MeshRenderer*> m_ShadowCasters;
    std::vector<std::uint32_t> m_ParticleOrder;
    std::vector<float> m_ParticleDepths;
};

}  // namespace engine
