/*
 * Draws a World with OpenGL: meshes, particle systems, blob shadows and a sky gradient, once for
 * each camera it is given. A frame starts with CollectScene, which sorts the world's components
 * into lists; DrawCollected then turns those lists into draw items for one camera, culls and
 * orders them, uploads their instance data and runs the passes in a fixed order: opaque, sky,
 * shadows, transparent. The passes share m_Frame, the instance buffer and a small record of the
 * bound program, texture and lit flag, which lets them leave out repeated GL calls and must be
 * kept true by whatever binds something else. Meshes and textures are held by name and looked up
 * while items are gathered; a missing name is logged once. Everything here needs a current GL
 * context.
 */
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
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <typeinfo>

namespace engine {

namespace {

// A camera filmed through a brain draws the brain's lens and layers; the brain has already put its
// pose into the transform. Written into the camera, so that what it says about the picture (its
// projection, where a point shows) matches what was drawn.
void TakeBrainLens(Camera& camera) {
    // Without an active brain that has a view, the camera keeps the lens it already has.
    const CameraBrain* brain = camera.GetGameObject()->GetComponent<CameraBrain>();
    if (brain == nullptr || !brain->IsActiveAndEnabled() || !brain->HasView()) {
        return;
    }
    const CameraState& view = brain->GetState();
    camera.SetFieldOfView(view.FieldOfView);
    // The two planes are set together, and only when at least one differs from what the camera
    // holds.
    if (view.NearClipPlane != camera.GetNearClipPlane() || view.FarClipPlane != camera.GetFarClipPlane()) {
        camera.SetClipPlanes(view.NearClipPlane, view.FarClipPlane);
    }
    camera.SetCullingMask(view.CullingMask.Bits());
}

// The mesh programs, by what they add to the plain one.
constexpr int TexturedVariant = 1;
// The variants are bits: or'd together they give the index into m_MeshPrograms, so 0 is the plain
// program and 3 is textured and two-sided.
constexpr int TwoSidedVariant = 2;

constexpr int MaxParticlesPerDraw = 10000;  // 4 vertices each stays within 16-bit indices
constexpr int ParticleFloats = 10;          // centre xyz, corner xy, size, colour rgba

using Planes = std::array<glm::vec4, 6>;

// The six planes of the view volume, pointing inwards, from a view-projection matrix.
Planes FrustumPlanes(const glm::mat4& m) {
    // glm stores columns first, so row i is picked out as element i of each column. A point is
    // inside when -w <= x <= w in clip space, and likewise for y and z; row 3 plus or minus
    // another row is that test written as a plane. The planes are not normalised.
    const auto row = [&m](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    return {row(3) + row(0), row(3) - row(0), row(3) + row(1),
            row(3) - row(1), row(3) + row(2), row(3) - row(2)};
}

// True when the sphere touches or lies within the volume. The test is conservative: a sphere
// outside near an edge or corner, yet not wholly behind a single plane, still counts as visible.
bool SphereVisible(const Planes& planes, const glm::vec3& centre, float radius) {
    for (const glm::vec4& plane : planes) {
        const float length = glm::length(glm::vec3(plane));
        // The planes are not unit length, so the radius is scaled by the normal's length instead
        // of dividing the plane by it. With a normal of length 2 and radius 3, the sphere is out
        // once the left side falls below -6.
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius * length) {
            return false;
        }
    }
    return true;
}

// Packs the fog for the shaders as start, end and an on/off flag of 1 or 0.
glm::vec3 FogUniform(const RenderSettings& settings) {
    return {settings.fogStartDistance, settings.fogEndDistance, settings.fog ? 1.0f : 0.0f};
}

}  // namespace

// One thing to draw for the current camera. Its pointers are borrowed from the scene lists and the
// mesh and texture maps, so an item is good only for the DrawCollected call that made it. Exactly
// one of renderer and particles is set.
struct Renderer::DrawItem {
    const MeshRenderer* renderer = nullptr;  // null: a particle system
    const ParticleSystem* particles = nullptr;
    const Mesh* mesh = nullptr;
    const Texture* texture = nullptr;
    glm::mat4 model{1.0f};  // with the mesh's stretch
    float depth = 0.0f;     // of the centre, along the camera's forward
    float farDepth = 0.0f;  // of the bounding sphere's far side
    // Index of this item's entry in m_Instances, and so in the instance buffer; it keeps its
    // default for particles, which have no entry there.
    std::size_t instance = 0;
};

// Opaque renderers that share mesh and material state, drawn in one instanced call.
struct Renderer::DrawGroup {
    // Points into m_Opaque, which must not grow or be reordered while groups are in use.
    const DrawItem* first = nullptr;  // every member draws like this one
    // The members' instance data lies in one unbroken run: it starts here and is count entries
    // long.
    std::size_t instance = 0;
    int count = 0;
    float farDepth = 0.0f;  // the nearest member's
};

// Uploaded to the GPU as it stands; the attribute pointers set in Create follow this layout
// through sizeof and offsetof, so a new or changed field needs a look there.
struct Renderer::ShadowInstance {
    glm::vec4 disc{0.0f};  // centre x, ground y, centre z, radius
    float opacity = 0.0f;
};

Renderer::Renderer(const Window& window) : m_Window(&window) {}

// Returns null with the reason in error if a needed shader does not compile. Buffers and vertex
// arrays are made only after all the programs exist.
std::unique_ptr<Renderer> Renderer::Create(const Window& window, std::string& error) {
    std::unique_ptr<Renderer> renderer(new Renderer(window));
    namespace src = shader_sources;
    // The plain program now, to fail early on a driver that cannot take it; the others on first use.
    renderer->m_MeshPrograms[0] = CompileMeshProgram(0, error);
    // Each program is tried only if the one before it succeeded. A failure therefore leaves all
    // later ones null, the single check of the particle program catches every case, and error
    // still holds the first message.
    const bool compiled = renderer->m_MeshPrograms[0] != nullptr;
    if (compiled) {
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
    // One white pixel stands for no texture. UseMeshProgram compares against its address to pick
    // the untextured program, so it must stay a single shared object.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    renderer->m_White = Texture::FromPixels(1, 1, white, TextureFilter::Nearest);

    GLuint arrays[3] = {0, 0, 0};
    glGenVertexArrays(3, arrays);
    renderer->m_EmptyVertexArray = arrays[0];
    renderer->m_ShadowVertexArray = arrays[1];
    renderer->m_ParticleVertexArray = arrays[2];
    GLuint buffers[5] = {0, 0, 0, 0, 0};
    glGenBuffers(5, buffers);
    renderer->m_ShadowBuffer = buffers[0];
    renderer->m_ParticleBuffer = buffers[1];
    renderer->m_ParticleIndexBuffer = buffers[2];
    renderer->m_InstanceBuffer = buffers[3];
    renderer->m_ShadowInstanceBuffer = buffers[4];

    // The corners go round the square in order, as the triangle fan in DrawShadows needs.
    const float corners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f};
    glBindVertexArray(renderer->m_ShadowVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->m_ShadowBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // glVertexAttribPointer remembers the buffer bound at the moment of the call, so the instance
    // buffer has to be bound here, after the corner attribute and before the next two.
    glBindBuffer(GL_ARRAY_BUFFER, renderer->m_ShadowInstanceBuffer);
    const auto shadowStride = static_cast<GLsizei>(sizeof(ShadowInstance));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, shadowStride,
                          reinterpret_cast<void*>(offsetof(ShadowInstance, disc)));
    // A divisor of 1 steps the attribute once per disc, while the corners step once per vertex.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, shadowStride,
                          reinterpret_cast<void*>(offsetof(ShadowInstance, opacity)));
    glVertexAttribDivisor(2, 1);

    // The indices are the same for every batch, so they are built once: two triangles per quad.
    // Particle 2 has base 8 and gives 8, 9, 10 and 8, 10, 11; the last particle's highest index is
    // 39999.
    std::vector<std::uint16_t> quads;
    quads.reserve(MaxParticlesPerDraw * 6);
    for (int i = 0; i < MaxParticlesPerDraw; ++i) {
        const auto base = static_cast<std::uint16_t>(i * 4);
        quads.insert(quads.end(),
                     {base, static_cast<std::uint16_t>(base + 1), static_cast<std::uint16_t>(base + 2), base,
                      static_cast<std::uint16_t>(base + 2), static_cast<std::uint16_t>(base + 3)});
    }
    // The index buffer binding is stored in the vertex array, so the array must be bound before
    // the buffer.
    glBindVertexArray(renderer->m_ParticleVertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, renderer->m_ParticleIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(std::uint16_t)),
                 quads.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, renderer->m_ParticleBuffer);
    // The offsets below, in floats, are 0 for the centre, 3 for the corner, 5 for the size and 6
    // for the colour; DrawParticles writes its vertices in this order.
    const GLsizei stride = ParticleFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding cannot change the particle array.
    glBindVertexArray(0);
    return renderer;
}

// GL ignores zero names, so a renderer given up halfway through Create is destroyed the same way.
Renderer::~Renderer() {
    GLuint arrays[3] = {m_EmptyVertexArray, m_ShadowVertexArray, m_ParticleVertexArray};
    glDeleteVertexArrays(3, arrays);
    GLuint buffers[5] = {m_ShadowBuffer, m_ParticleBuffer, m_ParticleIndexBuffer, m_InstanceBuffer,
                         m_ShadowInstanceBuffer};
    glDeleteBuffers(5, buffers);
}

glm::ivec2 Renderer::GetTargetSize() const {
    return m_Window->GetDrawableSize();
}

// On failure an earlier mesh of this name stays in place. On success it is replaced and destroyed,
// so pointers to the old one must not be kept.
bool Renderer::RegisterMesh(const std::string& name, const MeshData& data, std::string& error) {
    std::unique_ptr<Mesh> mesh = Mesh::Upload(data, error);
    if (!mesh) {
        error = std::string("mesh '").append(name).append("': ").append(error);
        return false;
    }
    m_Meshes[std::string("mesh:").append(name)] = std::move(mesh);
    // Forgets an earlier report. The set holds mesh names bare and texture names behind a prefix,
    // so a mesh and a texture of the same name are reported separately.
    m_ReportedMissing.erase(name);
    return true;
}

// Decodes and uploads first and touches the map only on success, so a bad PNG leaves an earlier
// texture of the name in use.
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

// Takes ownership and replaces a texture of the same name. Null is ignored.
void Renderer::AddTexture(const std::string& name, std::unique_ptr<Texture> texture) {
    if (!texture) {
        return;
    }
    m_Textures[name] = std::move(texture);
    m_ReportedMissing.erase(std::string("texture:").append(name));
}

// Null if the name is unknown. The pointer holds until a texture of the same name replaces this
// one.
const Texture* Renderer::FindTexture(const std::string& name) const {
    auto it = m_Textures.find(name);
    return it == m_Textures.end() ? nullptr : it->second.get();
}

// Never fails: an empty name silently gives white, a name that is not loaded gives white after one
// warning.
const Texture& Renderer::TextureOrWhite(const std::string& name) {
    if (name.empty()) {
        return *m_White;
    }
    if (const Texture* texture = FindTexture(name)) {
        return *texture;
    }
    // insert reports true only the first time a name goes in, which keeps a missing texture from
    // filling the log every frame.
    if (m_ReportedMissing.insert(std::string("texture:").append(name)).second) {
        spdlog::warn("texture '{}' is not loaded; drawing without it", name);
    }
    return *m_White;
}

// Finds the mesh by its key. A named mesh has to be registered beforehand, and null tells the
// caller to skip the object; a primitive is built and uploaded the first time it is asked for.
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
    // Reached only with no mesh name set. The upload is kept under the key, so every renderer with
    // the same key shares one mesh, which also lets them fall into one draw group.
    std::string error;
    std::unique_ptr<Mesh> mesh = Mesh::Upload(Primitives::Build(renderer.GetMeshPrimitive()), error);
    if (!mesh) {
        spdlog::error("cannot upload primitive {}: {}", key, error);
        return nullptr;
    }
    return m_Meshes.emplace(key, std::move(mesh)).first->second.get();
}

// Steps the simulation without drawing. UpdateAndRenderCameras does this step itself, so calling
// both in one frame advances the particles twice.
void Renderer::UpdateParticles(World& world, float deltaSeconds) {
    for (ParticleSystem* system : world.FindObjectsOfType<ParticleSystem>()) {
        if (system->IsActiveAndEnabled()) {
            system->Simulate(deltaSeconds);
        }
    }
}

// Fills the lists with raw pointers, which hold only while the world's components stay alive,
// hence a fresh collection for each render call. Inactive components are kept here and passed over
// where the lists are used.
void Renderer::CollectScene(const World& world) {
    m_SceneMeshes.clear();
    m_SceneParticles.clear();
    m_SceneLights.clear();
    m_SceneCameras.clear();
    // One walk for every kind the frame needs, each told by its exact type: cheaper than a walk and
    // a dynamic_cast per component for each kind (the classes are final, so this finds them all).
    for (Component* component : world.FindObjectsOfType<Component>()) {
        // typeid on the dereferenced pointer gives the object's actual class, not Component.
        const std::type_info& type = typeid(*component);
        if (type == typeid(MeshRenderer)) {
            m_SceneMeshes.push_back(static_cast<MeshRenderer*>(component));
        } else if (type == typeid(ParticleSystem)) {
            m_SceneParticles.push_back(static_cast<ParticleSystem*>(component));
        } else if (type == typeid(Light)) {
            m_SceneLights.push_back(static_cast<Light*>(component));
        } else if (type == typeid(Camera)) {
            m_SceneCameras.push_back(static_cast<Camera*>(component));
        }
    }
}

void Renderer::RenderCameras(World& world) {
    CollectScene(world);
    RenderCollectedCameras();
}

// Does the work of UpdateParticles and RenderCameras with a single walk over the world. All
// systems are stepped before the first camera draws, so every camera shows the same moment.
void Renderer::UpdateAndRenderCameras(World& world, float deltaSeconds) {
    CollectScene(world);
    for (ParticleSystem* system : m_SceneParticles) {
        if (system->IsActiveAndEnabled()) {
            system->Simulate(deltaSeconds);
        }
    }
    RenderCollectedCameras();
}

// Draws the active cameras from the lowest depth to the highest, so a higher one lands on top. The
// sort is stable: cameras of equal depth keep the order in which they were collected.
void Renderer::RenderCollectedCameras() {
    std::vector<Camera*> cameras;
    for (Camera* camera : m_SceneCameras) {
        if (camera->IsActiveAndEnabled()) {
            TakeBrainLens(*camera);
            cameras.push_back(camera);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->GetDepth() < b->GetDepth(); });
    // DrawCollected resets m_Stats for each camera, so the sum is kept apart and put back at the
    // end.
    FrameStats total;
    for (const Camera* camera : cameras) {
        DrawCollected(*camera);
        total.drawCalls += m_Stats.drawCalls;
        total.meshesDrawn += m_Stats.meshesDrawn;
        total.meshesCulled += m_Stats.meshesCulled;
        total.meshTriangles += m_Stats.meshTriangles;
        total.shadowsDrawn += m_Stats.shadowsDrawn;
        total.particlesDrawn += m_Stats.particlesDrawn;
    }
    m_Stats = total;
}

// Draws one camera with the lens it has now: unlike RenderCameras, this takes no lens from a brain
// and does not ask whether the camera is active.
void Renderer::RenderFrame(World& world, const Camera& camera) {
    CollectScene(world);
    DrawCollected(camera);
}

// Draws the collected scene for one camera. CollectScene must have run on the same world first.
void Renderer::DrawCollected(const Camera& camera) {
    m_Stats = FrameStats{};
    const glm::ivec2 size = GetTargetSize();
    // A window without area has nothing to draw into, and the aspect ratio would divide by zero.
    // The counters have already been reset, so they read zero.
    if (size.x <= 0 || size.y <= 0) {
        return;
    }
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const glm::mat4 view = camera.GetViewMatrix();
    const glm::mat4 projection = camera.GetProjectionMatrix(aspect);
    const glm::mat4 viewProjection = projection * view;

    // 1. Clear. Depth writes must be on for the depth clear to take.
    glViewport(0, 0, size.x, size.y);
    // A scissor box or a colour mask left by other code would limit the clear as well.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    bool drawSky = false;
    switch (camera.GetClearFlags()) {
        case CameraClearFlags::SolidColor: {
            const glm::vec4& background = camera.GetBackgroundColor();
            glClearColor(background.r, background.g, background.b, background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Skybox:
            // The sky is drawn after the opaque objects, only where they left the far plane: most of
            // the picture is ground, and a full-screen gradient under it would be paid for twice.
            glClearColor(m_Settings.skyHorizonColor.r, m_Settings.skyHorizonColor.g,
                         m_Settings.skyHorizonColor.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            drawSky = true;
            break;
        // Keeps the picture of the cameras drawn before, and lets this one draw over it whatever
        // their depth was.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        // Keeps the depth too, so this camera's objects can be hidden by those already drawn.
        case CameraClearFlags::Nothing:
            break;
    }

    // 2. Gather what this camera sees, and the blob shadows of what casts one.
    m_Opaque.clear();
    m_Transparent.clear();
    m_Shadows.clear();
    const glm::vec3 cameraPosition =
        camera.GetTransform() ? camera.GetTransform()->GetPosition() : glm::vec3(0.0f);
    const glm::vec3 cameraForward =
        camera.GetTransform() ? camera.GetTransform()->Forward() : glm::vec3(0, 0, 1);
    // Made from projection times view, so the planes are in world space and can be tested against
    // world positions directly.
    const Planes planes = FrustumPlanes(viewProjection);
    const bool shadows = m_Settings.shadowStrength > 0.0f;
    for (const MeshRenderer* renderer : m_SceneMeshes) {
        if (!renderer->IsActiveAndEnabled() || !camera.SeesLayer(renderer->GetGameObject()->GetLayer())) {
            continue;
        }
        const Mesh* mesh = ResolveMesh(*renderer);
        if (!mesh) {
            continue;
        }
        DrawItem item;
        item.renderer = renderer;
        item.mesh = mesh;
        item.model = renderer->GetTransform()->LocalToWorldMatrix();
        // Multiplied on the right, so the stretch acts along the mesh's own axes before the
        // object's transform.
        if (renderer->GetMeshScale() != glm::vec3(1.0f)) {
            item.model = item.model * glm::scale(glm::mat4(1.0f), renderer->GetMeshScale());
        }
        const glm::vec3 centre = glm::vec3(item.model * glm::vec4(mesh->GetBounds().Center(), 1.0f));
        // Done before the culling test, because a shadow can be in view while the object above it
        // is not.
        if (shadows && renderer->GetCastShadows()) {
            AddShadow(item.model, centre, mesh->GetBounds().Extents(), planes);
        }
        // The longest axis of the matrix, so that the sphere still encloses the mesh under uneven
        // scaling. Half-sizes of 1, 2, 2 have length 3; with a largest scale of 2 the radius is 6.
        const float scale =
            std::max({glm::length(glm::vec3(item.model[0])), glm::length(glm::vec3(item.model[1])),
                      glm::length(glm::vec3(item.model[2]))});
        const float radius = glm::length(mesh->GetBounds().Extents()) * scale;
        if (!SphereVisible(planes, centre, radius)) {
            ++m_Stats.meshesCulled;
            continue;
        }
        // Distance along the viewing direction, not straight-line distance; negative for a centre
        // behind the camera.
        item.depth = glm::dot(centre - cameraPosition, cameraForward);
        item.farDepth = item.depth + radius;
        item.texture = &TextureOrWhite(renderer->GetMaterial().texture);
        (renderer->GetMaterial().transparent ? m_Transparent : m_Opaque).push_back(item);
    }
    // A system is placed among the transparent items as a whole, by its transform's position; its
    // particles are ordered later, in DrawParticles.
    for (const ParticleSystem* system : m_SceneParticles) {
        if (system->IsActiveAndEnabled() && system->GetParticleCount() > 0 &&
            camera.SeesLayer(system->GetGameObject()->GetLayer())) {
            DrawItem item;
            item.particles = system;
            item.depth = glm::dot(system->GetTransform()->GetPosition() - cameraPosition, cameraForward);
            m_Transparent.push_back(item);
        }
    }

    // 3. Opaque: renderers that share mesh and material state become one group, drawn as instances.
    // Groups go nearest first, so that the depth test spares the pixels behind them. A group is placed
    // by the far side of its members' bounds: a small prop before the ground it stands on, and of
    // ground layers lying one on another the smaller (the upper) first.
    std::sort(m_Opaque.begin(), m_Opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        // Compares texture, lit, sides and mesh, the same four things sameState checks below, so
        // that items which can share a call end up side by side. Leaving one out would split
        // groups. Ordering by address has no meaning beyond bringing equal ones together. Depth
        // comes last, which puts the nearest member first in its group.
        const MaterialSettings& ma = a.renderer->GetMaterial();
        const MaterialSettings& mb = b.renderer->GetMaterial();
        if (a.texture != b.texture) {
            return a.texture < b.texture;
        }
        if (ma.lit != mb.lit) {
            return ma.lit;
        }
        if (ma.doubleSided != mb.doubleSided) {
            return mb.doubleSided;
        }
        if (a.mesh != b.mesh) {
            return a.mesh < b.mesh;
        }
        return a.farDepth < b.farDepth;
    });
    // Items with states A, A, B give instances 0, 1, 2 and the groups A (start 0, count 2) and B
    // (start 2, count 1).
    m_Instances.clear();
    m_Groups.clear();
    for (DrawItem& item : m_Opaque) {
        const auto sameState = [&item](const DrawItem& other) {
            const MaterialSettings& a = item.renderer->GetMaterial();
            const MaterialSettings& b = other.renderer->GetMaterial();
            return item.mesh == other.mesh && item.texture == other.texture && a.lit == b.lit &&
                   a.doubleSided == b.doubleSided;
        };
        if (m_Groups.empty() || !sameState(*m_Groups.back().first)) {
            // The first member has the smallest farDepth of its group, so it speaks for the whole
            // group.
            m_Groups.push_back({&item, m_Instances.size(), 0, item.farDepth});
        }
        ++m_Groups.back().count;
        item.instance = m_Instances.size();
        m_Instances.push_back(InstanceOf(item));
    }
    // Only the groups move; each one's start still points at its run in m_Instances.
    std::stable_sort(m_Groups.begin(), m_Groups.end(),
                     [](const DrawGroup& a, const DrawGroup& b) { return a.farDepth < b.farDepth; });
    // Blending needs what lies behind to be drawn already, so the farthest goes first.
    std::stable_sort(m_Transparent.begin(), m_Transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    // Numbered after the sort and behind the opaque instances, so one buffer serves both passes.
    for (DrawItem& item : m_Transparent) {
        if (item.renderer) {
            item.instance = m_Instances.size();
            m_Instances.push_back(InstanceOf(item));
        }
    }
    // Must come after the last push to m_Instances and before DrawOpaque, which already reads the
    // buffer.
    if (!m_Instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, m_InstanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Instances.size() * sizeof(MeshInstance)),
                     m_Instances.data(), GL_STREAM_DRAW);
    }

    // A single light is used: the active one with the highest intensity, or the first collected of
    // equals.
    const Light* sun = nullptr;
    for (const Light* light : m_SceneLights) {
        if (light->IsActiveAndEnabled() && (!sun || light->GetIntensity() > sun->GetIntensity())) {
            sun = light;
        }
    }
    m_Frame.view = view;
    m_Frame.projection = projection;
    // The light's direction is turned round to point towards it. With no light the vector points
    // up and the colour is black, so it adds nothing.
    m_Frame.toLight = sun ? -sun->GetDirection() : glm::vec3(0, 1, 0);
    m_Frame.lightColor = sun ? glm::vec3(sun->GetColor()) * sun->GetIntensity() : glm::vec3(0.0f);
    // A new number for every camera makes each mesh program's uniforms count as out of date, since
    // view and projection have changed.
    ++m_Frame.number;
    // Nothing is known about what is bound at this point, so the record is emptied; -1 matches
    // neither lit state.
    m_ProgramInUse = nullptr;
    m_LitInUse = -1;
    m_TextureInUse = nullptr;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes wind clockwise seen from outside, the engine's convention; the Z flip of the view keeps that on
    // screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawOpaque();

    // 4. The sky, behind everything: at the far plane, where the depth buffer still holds the clear.
    if (drawSky) {
        DrawSky(camera, aspect);
    }

    // 5. Blob shadows: on the ground, under the opaque objects' depth, fading with height.
    DrawShadows(view, viewProjection);

    // 6. Transparent meshes and particles, far to near, without writing depth.
    DrawTransparent(camera, aspect);

    // Leaves depth writes on and blending off for whatever draws next.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

MeshInstance Renderer::InstanceOf(const DrawItem& item) {
    MeshInstance instance;
    instance.model = item.model;
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling. A
    // matrix flattened along an axis has no inverse, so below a tiny determinant the plain matrix
    // is used, which avoids dividing by zero.
    const glm::mat3 linear(item.model);
    instance.normalMatrix =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::inverseTranspose(linear) : linear;
    instance.color = item.renderer->GetMaterial().color;
    return instance;
}

void Renderer::AddShadow(const glm::mat4& model, const glm::vec3& centre, const glm::vec3& localExtents,
                         const Planes& planes) {
    // Half-size of the world box around the rotated, scaled local box.
    const glm::vec3 extents = glm::abs(glm::vec3(model[0])) * localExtents.x +
                              glm::abs(glm::vec3(model[1])) * localExtents.y +
                              glm::abs(glm::vec3(model[2])) * localExtents.z;
    // Measured from the bottom of the box, and never below zero, so an object sunk partly into the
    // ground has a shadow of full strength.
    const float height = std::max(centre.y - extents.y - m_Settings.shadowGroundHeight, 0.0f);
    // With the default settings an object 3 units up gets 0.45 * (1 - 3 / 6) = 0.225.
    const float opacity = m_Settings.shadowStrength * (1.0f - height / m_Settings.shadowFadeHeight);
    // Drops shadows too faint to see, and those of objects that lie wholly below the ground.
    if (opacity <= 0.005f || centre.y + extents.y < m_Settings.shadowGroundHeight) {
        return;
    }
    // A little wider than the object's footprint, so that the disc shows around it.
    const float radius = std::max(extents.x, extents.z) * 1.25f;
    const glm::vec3 disc(centre.x, m_Settings.shadowGroundHeight, centre.z);
    // The quad's corners reach sqrt(2) radii from its centre.
    if (!SphereVisible(planes, disc, radius * 1.5f)) {
        return;
    }
    m_Shadows.push_back({glm::vec4(disc, radius), opacity});
}

std::unique_ptr<ShaderProgram> Renderer::CompileMeshProgram(int variant, std::string& error) {
    // GLSL wants the version line before everything else but comments and blank space, so the
    // bodies carry none and the defines follow it.
    std::string header = "#version 300 es\n";
    header.append(variant & TexturedVariant ? "#define TEXTURED\n" : "")
        .append(variant & TwoSidedVariant ? "#define TWO_SIDED\n" : "");
    const std::string vertex = std::string(header).append(shader_sources::MeshVertexBody);
    const std::string fragment = std::string(header).append(shader_sources::MeshFragmentBody);
    std::string name = "mesh";
    name.append(variant & TexturedVariant ? " textured" : "")
        .append(variant & TwoSidedVariant ? " two-sided" : "");
    return ShaderProgram::Create(name, vertex.c_str(), fragment.c_str(), error);
}

// Brings program, uniforms, lit flag, culling and texture to what the item needs, skipping what
// the record says is already set. Only for items with a renderer.
void Renderer::UseMeshProgram(const DrawItem& item) {
    const MaterialSettings& material = item.renderer->GetMaterial();
    const int variant =
        (item.texture == m_White.get() ? 0 : TexturedVariant) | (material.doubleSided ? TwoSidedVariant : 0);
    const auto index = static_cast<std::size_t>(variant);
    // A variant is compiled when first needed. A failed one is marked, so it is neither retried
    // nor logged again.
    if (!m_MeshPrograms[index] && !m_MeshProgramFailed[index]) {
        std::string error;
        m_MeshPrograms[index] = CompileMeshProgram(variant, error);
        if (!m_MeshPrograms[index]) {
            spdlog::error("{}; such materials are drawn without their texture or back faces", error);
            m_MeshProgramFailed[index] = true;
        }
    }
    // The plain program always exists, because Create fails without it.
    ShaderProgram* program = m_MeshPrograms[index] ? m_MeshPrograms[index].get() : m_MeshPrograms[0].get();
    if (program != m_ProgramInUse) {
        program->Use();
        m_ProgramInUse = program;
        // u_Lit belongs to the program, and the one just switched to may hold another value.
        m_LitInUse = -1;
        // Uniforms stay in a program while others are in use, so these are sent once per variant
        // and camera, however often the program is switched to.
        if (m_MeshProgramFrame[index] != m_Frame.number) {
            m_MeshProgramFrame[index] = m_Frame.number;
            program->Set("u_View", m_Frame.view);
            program->Set("u_Projection", m_Frame.projection);
            program->Set("u_Texture", 0);
            program->Set("u_Ambient", glm::vec3(m_Settings.ambientColor));
            program->Set("u_ToLight", m_Frame.toLight);
            program->Set("u_LightColor", m_Frame.lightColor);
            program->Set("u_Fog", FogUniform(m_Settings));
            program->Set("u_FogColor", glm::vec3(m_Settings.fogColor));
        }
    }
    if (m_LitInUse != (material.lit ? 1 : 0)) {
        m_LitInUse = material.lit ? 1 : 0;
        program->Set("u_Lit", m_LitInUse);
    }
    if (material.doubleSided) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
    }
    if (item.texture != m_TextureInUse) {
        item.texture->Bind(0);
        m_TextureInUse = item.texture;
    }
}

void Renderer::DrawOpaque() {
    for (const DrawGroup& group : m_Groups) {
        // All members share this state, so setting it up for the first is enough for the whole
        // group.
        UseMeshProgram(*group.first);
        group.first->mesh->DrawInstances(m_InstanceBuffer, group.instance, group.count);
        ++m_Stats.drawCalls;
        m_Stats.meshesDrawn += group.count;
        m_Stats.meshTriangles += group.first->mesh->GetIndexCount() / 3 * group.count;
    }
}

void Renderer::DrawShadows(const glm::mat4& view, const glm::mat4& viewProjection) {
    if (m_Shadows.empty()) {
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The discs are tested against depth but do not write it, so overlapping ones blend and do not
    // cut each other off.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the discs slightly towards the camera; lying level with the ground,
    // they would otherwise flicker against it.
    glPolygonOffset(-1.0f, -4.0f);
    m_ShadowProgram->Use();
    m_ProgramInUse = m_ShadowProgram.get();
    m_ShadowProgram->Set("u_ViewProjection", viewProjection);
    m_ShadowProgram->Set("u_View", view);
    m_ShadowProgram->Set("u_Fog", FogUniform(m_Settings));
    glBindBuffer(GL_ARRAY_BUFFER, m_ShadowInstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_Shadows.size() * sizeof(ShadowInstance)),
                 m_Shadows.data(), GL_STREAM_DRAW);
    glBindVertexArray(m_ShadowVertexArray);
    glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(m_Shadows.size()));
    ++m_Stats.drawCalls;
    m_Stats.shadowsDrawn += static_cast<int>(m_Shadows.size());
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Draws in the order of m_Transparent, one call per item: joining items into instanced groups
// would break the far-to-near order.
void Renderer::DrawTransparent(const Camera& camera, float aspect) {
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    for (const DrawItem& item : m_Transparent) {
        if (item.particles) {
            DrawParticles(*item.particles, camera, aspect);
            // DrawParticles binds its own program and texture. Without these two lines the next
            // mesh would take its old state for bound and draw with the wrong one.
            m_ProgramInUse = m_ParticleProgram.get();
            m_TextureInUse = nullptr;
            continue;
        }
        // Set again for each mesh, since an additive particle system before it may have changed
        // the blending.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        UseMeshProgram(item);
        item.mesh->DrawInstances(m_InstanceBuffer, item.instance, 1);
        ++m_Stats.drawCalls;
        ++m_Stats.meshesDrawn;
    }
}

void Renderer::DrawSky(const Camera& camera, float aspect) {
    // Only the camera's rotation matters for the sky, so the translation is left out.
    glm::mat4 view = camera.GetViewMatrix();
    // The fourth column of a view matrix holds the translation.
    view[3] = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    // Leads from clip space back to a direction in the world, from which the gradient can be found
    // for each pixel.
    const glm::mat4 inverse = glm::inverse(camera.GetProjectionMatrix(aspect) * view);
    const glm::vec3 horizon = m_Settings.fog && m_Settings.fogTintsSky
                                  ? glm::vec3(m_Settings.fogColor)
                                  : glm::vec3(m_Settings.skyHorizonColor);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    // The sky, like the shadows, binds a program of its own and records it, so UseMeshProgram
    // knows to switch back.
    m_SkyProgram->Use();
    m_ProgramInUse = m_SkyProgram.get();
    m_SkyProgram->Set("u_InverseViewProjection", inverse);
    m_SkyProgram->Set("u_Top", glm::vec3(m_Settings.skyTopColor));
    m_SkyProgram->Set("u_Horizon", horizon);
    m_SkyProgram->Set("u_Ground", glm::vec3(m_Settings.skyGroundColor));
    // This array has no attributes enabled: the three vertices are drawn without any vertex data.
    // Some GL profiles refuse to draw with no array bound.
    glBindVertexArray(m_EmptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++m_Stats.drawCalls;
    glDepthMask(GL_TRUE);
}

void Renderer::DrawParticles(const ParticleSystem& system, const Camera& camera, float aspect) {
    const ParticleSystemSettings& settings = system.GetSettings();
    const std::vector<Particle>& particles = system.GetParticles();
    // World-space particles already hold world positions; the others move along with their object.
    const glm::mat4 model =
        settings.worldSpace ? glm::mat4(1.0f) : system.GetTransform()->LocalToWorldMatrix();
    const glm::mat4 view = camera.GetViewMatrix();
    const glm::mat4 modelView = view * model;

    // Far to near within the system too, so soft dots overlap the right way.
    const int count = std::min(static_cast<int>(particles.size()), MaxParticlesPerDraw);
    m_ParticleOrder.resize(particles.size());
    m_ParticleDepths.resize(particles.size());
    // Indices are sorted in place of the particles, because the system is const here. The depths
    // are worked out once, not at every comparison.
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
            // The same centre goes into all four vertices; the corner and size are passed along so
            // that the shader can spread the quad.
            m_ParticleVertices.insert(m_ParticleVertices.end(),
                                      {particle.position.x, particle.position.y, particle.position.z,
                                       corner.x, corner.y, size, color.r, color.g, color.b, color.a});
        }
    }
    // Null chooses the soft dot drawn by the shader. A named texture that is not loaded gives
    // white instead, and so a plain square.
    const Texture* texture = settings.texture.empty() ? nullptr : &TextureOrWhite(settings.texture);

    glDisable(GL_CULL_FACE);
    // Additive particles add their light to the picture and never darken it; the others cover it
    // by their alpha.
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
    // Six indices per particle, taken from the start of the fixed index buffer.
    glDrawElements(GL_TRIANGLES, count * 6, GL_UNSIGNED_SHORT, nullptr);
    ++m_Stats.drawCalls;
    m_Stats.particlesDrawn += count;
}

// Waits until the GPU has carried out everything sent so far, which stalls the caller.
void Renderer::Finish() const {
    glFinish();
}

// Reads back the current framebuffer as RGBA with the top row first. A window without area gives
// an image with no pixels.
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
    // Rows are packed without padding, which the row arithmetic below counts on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL hands over the bottom row first, so the rows are copied in reverse: in an image 100 high,
    // row 0 comes from row 99.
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
