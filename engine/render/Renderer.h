#pragma once

#include "engine/render/FrameStats.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshData.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Camera;
class Light;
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
    ///  1. clear as the camera's clear flags say;
    ///  2. gather active-and-enabled mesh renderers on layers in the camera's mask, cull to the view;
    ///  3. draw the opaque ones, one instanced draw per mesh and material, nearest groups first;
    ///  4. for Skybox cameras, draw the sky where nothing opaque was drawn;
    ///  5. draw the blob shadows (in one draw);
    ///  6. draw transparent renderers and particle systems back to front.
    void RenderFrame(World& world, const Camera& camera);

    /// Draws every active-and-enabled camera of `world`, in increasing depth.
    void RenderCameras(World& world);

    /// Advances every active-and-enabled particle system by `deltaSeconds` (game time).
    void UpdateParticles(World& world, float deltaSeconds);

    /// UpdateParticles, then RenderCameras, with one walk of the world for both.
    void UpdateAndRenderCameras(World& world, float deltaSeconds);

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

    /// The mesh a renderer draws (stretched by its GetMeshScale), uploading a primitive on first use;
    /// null (warned once per name) for a mesh asset that was never registered.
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
    struct DrawGroup;
    struct ShadowInstance;

    explicit Renderer(const Window& window);

    void CollectScene(const World& world);
    void RenderCollectedCameras();
    void DrawCollected(const Camera& camera);
    void DrawSky(const Camera& camera, float aspect);
    void DrawOpaque();
    void DrawShadows(const glm::mat4& view, const glm::mat4& viewProjection);
    void DrawTransparent(const Camera& camera, float aspect);
    void UseMeshProgram(const DrawItem& item);
    static MeshInstance InstanceOf(const DrawItem& item);
    static std::unique_ptr<ShaderProgram> CompileMeshProgram(int variant, std::string& error);
    void AddShadow(const glm::mat4& model, const glm::vec3& centre, const glm::vec3& localExtents,
                   const std::array<glm::vec4, 6>& planes);
    void DrawParticles(const ParticleSystem& system, const Camera& camera, float aspect);
    const Texture& TextureOrWhite(const std::string& name);

    const Window* m_Window;
    RenderSettings m_Settings;
    FrameStats m_Stats;

    // Plain, textured, two-sided, both; all but the plain one compiled when first needed.
    std::array<std::unique_ptr<ShaderProgram>, 4> m_MeshPrograms;
    std::array<bool, 4> m_MeshProgramFailed{};
    std::array<unsigned, 4> m_MeshProgramFrame{};  // the frame whose uniforms each program holds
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
    std::uint32_t m_InstanceBuffer = 0;
    std::uint32_t m_ShadowInstanceBuffer = 0;
    // What the GL holds within one RenderFrame, so that unchanged state is not sent again.
    struct FrameUniforms {
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        glm::vec3 toLight{0.0f, 1.0f, 0.0f};
        glm::vec3 lightColor{0.0f};
        unsigned number = 0;
    } m_Frame;
    const ShaderProgram* m_ProgramInUse = nullptr;
    const Texture* m_TextureInUse = nullptr;
    int m_LitInUse = -1;

    // What the last walk of the world found (active objects only), in hierarchy order.
    std::vector<MeshRenderer*> m_SceneMeshes;
    std::vector<ParticleSystem*> m_SceneParticles;
    std::vector<Light*> m_SceneLights;
    std::vector<Camera*> m_SceneCameras;

    // Reused from frame to frame so that drawing allocates nothing once warmed up.
    std::vector<DrawItem> m_Opaque;
    std::vector<DrawItem> m_Transparent;
    std::vector<DrawGroup> m_Groups;
    std::vector<MeshInstance> m_Instances;
    std::vector<ShadowInstance> m_Shadows;
    std::vector<float> m_ParticleVertices;
    std::vector<std::uint32_t> m_ParticleOrder;
    std::vector<float> m_ParticleDepths;
};

}  // namespace engine
