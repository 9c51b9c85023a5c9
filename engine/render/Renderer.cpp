#include "engine/render/Renderer.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

// A camera filmed through a brain draws the brain's lens and layers; the brain has already put its
// pose into the transform. Written into the camera, so that what it says about the picture (its
// projection, where a point shows) matches what was drawn.
void TakeBrainLens(Camera& camera) {
    const CameraBrain* brain = camera.GetGameObject()->GetComponent<CameraBrain>();
    if (brain == nullptr || !brain->IsActiveAndEnabled() || !brain->HasView()) {
        return;
    }
    const CameraState& view = brain->GetState();
    camera.SetFieldOfView(view.FieldOfView);
    if (view.NearClipPlane != camera.GetNearClipPlane() || view.FarClipPlane != camera.GetFarClipPlane()) {
        camera.SetClipPlanes(view.NearClipPlane, view.FarClipPlane);
    }
    camera.SetCullingMask(view.CullingMask.Bits());
}

constexpr int MaxParticlesPerDraw = 10000;  // 4 vertices each stays within 16-bit indices
constexpr int ParticleFloats = 10;          // centre xyz, corner xy, size, colour rgba

using Planes = std::array<glm::vec4, 6>;

// The six planes of the view volume, pointing inwards, from a view-projection matrix.
Planes FrustumPlanes(const glm::mat4& m) {
    const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    return {row(3) + row(0), row(3) - row(0), row(3) + row(1),
            row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

bool SphereVisible(const Planes& planes, const glm::vec3& centre, float radius) {
    for (const glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius * length) {
            return false;
        }
    }
    return true;
}

glm::vec3 FogUniform(const RenderSettings& settings) {
    return {settings.fogStartDistance, settings.fogEndDistance, settings.fog ? 1.0f : 0.0f};
}

}  // namespace

struct Renderer::DrawItem {
    const MeshRenderer* renderer = nullptr;  // null: a particle system
    const ParticleSystem* particles = nullptr;
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr;
    glm::mat4 model{1.0f};
    float depth = 0.0f;  // along the camera's forward
};

Renderer::Renderer(const Window& window) : m_Window(&window) {}

std::unique_ptr<Renderer> Renderer::Create(const Window& window, std::string& error) {
    std::unique_ptr<Renderer> renderer(new Renderer(window));
    namespace src = shader_sources;
    renderer->m_MeshProgram = ShaderProgram::Create("mesh", src::MeshVertex, src::MeshFragment, error);
    if (renderer->m_MeshProgram) {
        renderer->m_SkyProgram = ShaderProgram::Create("sky", src::SkyVertex, src::SkyFragment, error);
    }
    if (renderer->m_SkyProgram) {
        renderer->m_ShadowProgram =
            ShaderProgram::Create("shadow", src::ShadowVertex, src::ShadowFragment, error);
    }
    if (renderer->m_ShadowProgram) {
        renderer->m_ParticleProgram =
            ShaderProgram::Create("particle", src::ParticleVertex, src::ParticleFragment, error);
    }
    if (!renderer->m_ParticleProgram) {
        return nullptr;
    }
    const std::uint8_t white[4] = {255, 255, 255, 255};
    renderer->m_White = Texture::FromPixels(1, 1, white, TextureFilter::Nearest);

    GLuint arrays[3] = {0, 0, 0};
    glGenVertexArrays(3, arrays);
    renderer->m_EmptyVertexArray = arrays[0];
    renderer->m_ShadowVertexArray = arrays[1];
    renderer->m_ParticleVertexArray = arrays[2];
    GLuint buffers[3] = {0, 0, 0};
    glGenBuffers(3, buffers);
    renderer->m_ShadowBuffer = buffers[0];
    renderer->m_ParticleBuffer = buffers[1];
    renderer->m_ParticleIndexBuffer = buffers[2];

    const float corners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    glBindVertexArray(renderer->m_ShadowVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->m_ShadowBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    std::vector<std::uint16_t> quads;
    quads.reserve(MaxParticlesPerDraw * 6);
    for (int i = 0; i < MaxParticlesPerDraw; ++i) {
        const auto base = static_cast<std::uint16_t>(i * 4);
        quads.insert(quads.end(),
                     {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2), base,
                      static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
    }
    glBindVertexArray(renderer->m_ParticleVertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, renderer->m_ParticleIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(std::uint16_t)),
                 quads.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->m_ParticleBuffer);
    const GLsizei stride = ParticleFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    return renderer;
}

Renderer::~Renderer() {
    GLuint arrays[3] = {m_EmptyVertexArray, m_ShadowVertexArray, m_ParticleVertexArray};
    glDeleteVertexArrays(3, arrays);
    GLuint buffers[3] = {m_ShadowBuffer, m_ParticleBuffer, m_ParticleIndexBuffer};
    glDeleteBuffers(3, buffers);
}

glm::ivec2 Renderer::GetTargetSize() const {
    return m_Window->GetDrawableSize();
}

bool Renderer::RegisterMesh(const std::string& name, const MeshData& data, std::string& error) {
    std::unique_ptr<Mesh> mesh = Mesh::Upload(data, error);
    if (!mesh) {
        error = std::string("mesh '").append(name).append("': ").append(error);
        return false;
    }
    m_Meshes[std::string("mesh:").append(name)] = std::move(mesh);
    m_ReportedMissing.erase(name);
    return true;
}

bool Renderer::LoadTexture(const std::string& name, std::span<const std::uint8_t> png, TextureFilter filter,
                           std::string& error) {
    std::unique_ptr<Texture> texture = Texture::FromPng(png, filter, error);
    if (!texture) {
        error = std::string("texture '").append(name).append("': ").append(error);
        return false;
    }
    AddTexture(name, std::move(texture));
    return true;
}

void Renderer::AddTexture(const std::string& name, std::unique_ptr<Texture> texture) {
    if (!texture) {
        return;
    }
    m_Textures[name] = std::move(texture);
    m_ReportedMissing.erase(std::string("texture:").append(name));
}

const Texture* Renderer::FindTexture(const std::string& name) const {
    auto it = m_Textures.find(name);
    return it == m_Textures.end() ? nullptr : it->second.get();
}

const Texture& Renderer::TextureOrWhite(const std::string& name) {
    if (name.empty()) {
        return *m_White;
    }
    if (const Texture* texture = FindTexture(name)) {
        return *texture;
    }
    if (m_ReportedMissing.insert(std::string("texture:").append(name)).second) {
        spdlog::warn("texture '{}' is not loaded; drawing without it", name);
    }
    return *m_White;
}

const Mesh* Renderer::ResolveMesh(const MeshRenderer& renderer) {
    const std::string& key = renderer.GetMeshKey();
    auto it = m_Meshes.find(key);
    if (it != m_Meshes.end()) {
        return it->second.get();
    }
    if (!renderer.GetSettings().mesh.empty()) {
        if (m_ReportedMissing.insert(renderer.GetSettings().mesh).second) {
            const GameObject* owner = renderer.GetGameObject();
            spdlog::warn("mesh '{}' of '{}' is not registered; the object is not drawn",
                         renderer.GetSettings().mesh, owner ? owner->GetName() : std::string("?"));
        }
        return nullptr;
    }
    std::string error;
    std::unique_ptr<Mesh> mesh = Mesh::Upload(Primitives::Build(renderer.GetSettings().primitive), error);
    if (!mesh) {
        spdlog::error("cannot upload primitive {}: {}", key, error);
        return nullptr;
    }
    return m_Meshes.emplace(key, std::move(mesh)).first->second.get();
}

void Renderer::UpdateParticles(World& world, float deltaSeconds) {
    for (ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>()) {
        if (system->IsActiveAndEnabled()) {
            system->Simulate(deltaSeconds);
        }
    }
}

void Renderer::RenderCameras(World& world) {
    std::vector<Camera*> cameras;
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (camera->IsActiveAndEnabled()) {
            TakeBrainLens(*camera);
            cameras.push_back(camera);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->GetDepth() < b->GetDepth(); });
    FrameStats total;
    for (const Camera* camera : cameras) {
        RenderFrame(world, *camera);
        total.drawCalls += m_Stats.drawCalls;
        total.meshesDrawn += m_Stats.meshesDrawn;
        total.meshesCulled += m_Stats.meshesCulled;
        total.shadowsDrawn += m_Stats.shadowsDrawn;
        total.particlesDrawn += m_Stats.particlesDrawn;
    }
    m_Stats = total;
}

void Renderer::RenderFrame(World& world, const Camera& camera) {
    m_Stats = FrameStats{};
    const glm::ivec2 size = GetTargetSize();
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::mat4 view = camera.GetViewMatrix();
    const glm::mat4 projection = camera.GetProjectionMatrix(aspect);
    const glm::mat4 viewProjection = projection * view;

    // 1. Clear. Depth writes must be on for the depth clear to take.
    glViewport(0, 0, size.x, size.y);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    switch (camera.GetClearFlags()) {
        case CameraClearFlags::SolidColor: {
            const glm::vec4& background = camera.GetBackgroundColor();
            glClearColor(background.r, background.g, background.b, background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Skybox:
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(camera, aspect);
            break;
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    // 2. Gather what this camera sees.
    m_Opaque.clear();
    m_Transparent.clear();
    const glm::vec3 cameraPosition =
        camera.GetTransform() ? camera.GetTransform()->GetPosition() : glm::vec3(0.0f);
    const glm::vec3 cameraForward =
        camera.GetTransform() ? camera.GetTransform()->Forward() : glm::vec3(0, 0, 1);
    const Planes planes = FrustumPlanes(viewProjection);
    std::vector<const MeshRenderer*>& shadowCasters = m_ShadowCasters;
    shadowCasters.clear();
    for (MeshRenderer* renderer : world.FindObjectsOfType<MeshRenderer>()) {
        if (!renderer->IsActiveAndEnabled() || !camera.SeesLayer(renderer->GetGameObject()->GetLayer())) {
            continue;
        }
        if (renderer->GetCastShadows()) {
            shadowCasters.push_back(renderer);
        }
        const Mesh* mesh = ResolveMesh(*renderer);
        if (!mesh) {
            continue;
        }
        DrawItem item;
        item.renderer = renderer;
        item.mesh = mesh;
        item.model = renderer->GetTransform()->LocalToWorldMatrix();
        const glm::vec3 centre = glm::vec3(item.model * glm::vec4(mesh->GetBounds().Center(), 1.0f));
        const float scale =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        if (!SphereVisible(planes, centre, glm::length(mesh->GetBounds().Extents()) * scale)) {
            ++m_Stats.meshesCulled;
            continue;
        }
        item.depth = glm::dot(centre - cameraPosition, cameraForward);
        item.texture = &TextureOrWhite(renderer->GetMaterial().texture);
        (renderer->GetMaterial().transparent ? m_Transparent : m_Opaque).push_back(item);
    }
    for (ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>()) {
        if (system->IsActiveAndEnabled() && system->GetParticleCount() > 0 &&
            camera.SeesLayer(system->GetGameObject()->GetLayer())) {
            DrawItem item;
            item.particles = system;
            item.depth = glm::dot(system->GetTransform()->GetPosition() - cameraPosition, cameraForward);
            m_Transparent.push_back(item);
        }
    }

    // 3. Opaque: grouped by texture and shading, front to back within a group.
    std::sort(m_Opaque.begin(), m_Opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool litA = a.renderer->GetMaterial().lit;
        const bool litB = b.renderer->GetMaterial().lit;
        if (a.texture != b.texture) {
            return a.texture < b.texture;
        }
        if (litA != litB) {
            return litA;
        }
        return a.depth < b.depth;
    });
    std::stable_sort(m_Transparent.begin(), m_Transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });

    const Light* sun = nullptr;
    for (const Light* light : world.FindObjectsOfType<Light>()) {
        if (light->IsActiveAndEnabled() && (!sun || light->GetIntensity() > sun->GetIntensity())) {
            sun = light;
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind clockwise seen from outside, the engine's convention; the Z flip of the view keeps that on
    // screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    m_MeshProgram->Use();
    m_MeshProgram->Set("u_View", view);
    m_MeshProgram->Set("u_Projection", projection);
    m_MeshProgram->Set("u_Texture", 0);
    m_MeshProgram->Set("u_Ambient", glm::vec3(m_Settings.ambientColor));
    m_MeshProgram->Set("u_ToLight", sun ? -sun->GetDirection() : glm::vec3(0, 1, 0));
    m_MeshProgram->Set("u_LightColor",
                       sun ? glm::vec3(sun->GetColor()) * sun->GetIntensity() : glm::vec3(0.0f));
    m_MeshProgram->Set("u_Fog", FogUniform(m_Settings));
    m_MeshProgram->Set("u_FogColor", glm::vec3(m_Settings.fogColor));

    const auto drawMesh = [this](const DrawItem& item) {
        const MaterialSettings& material = item.renderer->GetMaterial();
        if (material.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        const glm::mat3 linear(item.model);
        const glm::mat3 normalMatrix =
            std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverseTranspose(linear) : linear;
        m_MeshProgram->Set("u_Model", item.model);
        m_MeshProgram->Set("u_NormalMatrix", normalMatrix);
        m_MeshProgram->Set("u_Color", material.color);
        m_MeshProgram->Set("u_Lit", material.lit ? 1 : 0);
        item.texture->Bind(0);
        item.mesh->Draw();
        ++m_Stats.drawCalls;
        ++m_Stats.meshesDrawn;
    };
    glDepthMask(GL_TRUE);
    for (const DrawItem& item : m_Opaque) {
        drawMesh(item);
    }

    // 4. Blob shadows: on the ground, under the opaque objects' depth, fading with height.
    if (!shadowCasters.empty() && m_Settings.shadowStrength > 0.0f) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -4.0f);
        m_ShadowProgram->Use();
        m_ShadowProgram->Set("u_ViewProjection", viewProjection);
        m_ShadowProgram->Set("u_View", view);
        m_ShadowProgram->Set("u_Fog", FogUniform(m_Settings));
        glBindVertexArray(m_ShadowVertexArray);
        for (const MeshRenderer* caster : shadowCasters) {
            const Mesh* mesh = ResolveMesh(*caster);
            if (!mesh) {
                continue;
            }
            const glm::mat4& model = caster->GetTransform()->LocalToWorldMatrix();
            const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh->GetBounds().Center(), 1.0f));
            const glm::vec3 local = mesh->GetBounds().Extents();
            // Half-size of the world box around the rotated, scaled local box.
            const glm::vec3 extents = glm::abs(glm::vec3(model[0])) * local.x +
                                      glm::abs(glm::vec3(model[1])) * local.y +
                                      glm::abs(glm::vec3(model[2])) * local.z;
            const float height = std::max(centre.y - extents.y - m_Settings.shadowGroundHeight, 0.0f);
            const float opacity = m_Settings.shadowStrength * (1.0f - height / m_Settings.shadowFadeHeight);
            if (opacity <= 0.005f || centre.y + extents.y < m_Settings.shadowGroundHeight) {
                continue;
            }
            const float radius = std::max(extents.x, extents.z) * 1.25f;
            m_ShadowProgram->Set("u_Disc",
                                 glm::vec4(centre.x, m_Settings.shadowGroundHeight, centre.z, radius));
            m_ShadowProgram->Set("u_Opacity", opacity);
            glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
            ++m_Stats.drawCalls;
            ++m_Stats.shadowsDrawn;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // 5. Transparent meshes and particles, far to near, without writing depth.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    bool meshProgramInUse = false;
    for (const DrawItem& item : m_Transparent) {
        if (item.particles) {
            DrawParticles(*item.particles, camera, aspect);
            meshProgramInUse = false;
            continue;
        }
        if (!meshProgramInUse) {
            m_MeshProgram->Use();
            meshProgramInUse = true;
        }
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawMesh(item);
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void Renderer::DrawSky(const Camera& camera, float aspect) {
    // Only the camera's rotation matters for the sky, so the translation is left out.
    glm::mat4 view = camera.GetViewMatrix();
    view[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const glm::mat4 inverse = glm::inverse(camera.GetProjectionMatrix(aspect) * view);
    const glm::vec3 horizon = m_Settings.fog && m_Settings.fogTintsSky
                                  ? glm::vec3(m_Settings.fogColor)
                                  : glm::vec3(m_Settings.skyHorizonColor);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    m_SkyProgram->Use();
    m_SkyProgram->Set("u_InverseViewProjection", inverse);
    m_SkyProgram->Set("u_Top", glm::vec3(m_Settings.skyTopColor));
    m_SkyProgram->Set("u_Horizon", horizon);
    m_SkyProgram->Set("u_Ground", glm::vec3(m_Settings.skyGroundColor));
    glBindVertexArray(m_EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_Stats.drawCalls;
    glDepthMask(GL_TRUE);
}

void Renderer::DrawParticles(const ParticleSystem& system, const Camera& camera, float aspect) {
    const ParticleSystemSettings& settings = system.GetSettings();
    const std::vector<Particle>& particles = system.GetParticles();
    const glm::mat4 model =
        settings.worldSpace ? glm::mat4(1.0f) : system.GetTransform()->LocalToWorldMatrix();
    const glm::mat4 view = camera.GetViewMatrix();
    const glm::mat4 modelView = view * model;

    // Far to near within the system too, so soft dots overlap the right way.
    const int count = std::min(static_cast<int>(particles.size()), MaxParticlesPerDraw);
    m_ParticleOrder.resize(particles.size());
    m_ParticleDepths.resize(particles.size());
    for (std::size_t i = 0; i < particles.size(); ++i) {
        m_ParticleOrder[i] = static_cast<std::uint32_t>(i);
        m_ParticleDepths[i] = (modelView * glm::vec4(particles[i].position, 1.0f)).z;
    }
    // Eye-space z is negative ahead of the camera: the most negative is the farthest.
    std::sort(m_ParticleOrder.begin(), m_ParticleOrder.end(),
              [this](std::uint32_t a, std::uint32_t b) { return m_ParticleDepths[a] < m_ParticleDepths[b]; });
    m_ParticleVertices.clear();
    m_ParticleVertices.reserve(static_cast<std::size_t>(count) * 4 * ParticleFloats);
    const glm::vec2 corners[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    for (int n = 0; n < count; ++n) {
        const Particle& particle = particles[m_ParticleOrder[static_cast<std::size_t>(n)]];
        const glm::vec4 color = system.ColorOf(particle);
        const float size = system.SizeOf(particle);
        for (const glm::vec2& corner : corners) {
            m_ParticleVertices.insert(m_ParticleVertices.end(),
                                      {particle.position.x, particle.position.y, particle.position.z,
                                       corner.x, corner.y, size, color.r, color.g, color.b, color.a});
        }
    }
    const Texture* texture = settings.texture.empty() ? nullptr : &TextureOrWhite(settings.texture);

    glDisable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, settings.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    m_ParticleProgram->Use();
    m_ParticleProgram->Set("u_Model", model);
    m_ParticleProgram->Set("u_View", view);
    m_ParticleProgram->Set("u_Projection", camera.GetProjectionMatrix(aspect));
    m_ParticleProgram->Set("u_Texture", 0);
    m_ParticleProgram->Set("u_SoftDot", texture ? 0 : 1);
    m_ParticleProgram->Set("u_Fog", FogUniform(m_Settings));
    (texture ? *texture : *m_White).Bind(0);
    glBindVertexArray(m_ParticleVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_ParticleBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_ParticleVertices.size() * sizeof(float)),
                 m_ParticleVertices.data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
    ++m_Stats.drawCalls;
    m_Stats.particlesDrawn += count;
}

void Renderer::Finish() const {
    glFinish();
}

Image Renderer::ReadPixels() const {
    Image image;
    const glm::ivec2 size = GetTargetSize();
    if (size.x <= 0 || size.y <= 0) {
        return image;
    }
    image.width = size.x;
    image.height = size.y;
    const std::size_t rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int y = 0; y < size.y; ++y) {
        std::copy_n(bottomUp.begin() +
                        static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(size.y - 1 - y)),
                    rowBytes,
                    image.rgba.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    }
    return image;
}

bool Renderer::SavePng(const std::string& path, std::string& error) const {
    return ReadPixels().SavePng(path, error);
}

}  // namespace engine
