/*
 * Keeps the component's side of a physics body: the settings, the handle of the body in the world,
 * and the moves waiting for a step. Settings are stored here first and then passed to the world if
 * the body is live, so those made before Awake reach CreateBody through m_Settings. Velocities and
 * forces go straight to the live body and are not stored. LiveWorld is the gate for those calls,
 * while EnsureBody makes the body that opens it.
 */
#include "engine/physics/components/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/components/PhysicsSystem.h"
#include "engine/scene/Transform.h"

namespace engine {

Rigidbody::Rigidbody(PhysicsSystem& system, const RigidBodySettings& settings)
    : m_System(&system), m_Settings(settings) {
    system.Register(*this);
}

Rigidbody::~Rigidbody() {
    // The system may have been destroyed first; the handle then gives null and there is no list
    // left to be removed from.
    if (PhysicsSystem* system = m_System.Get()) {
        system->Unregister(*this);
    }
}

PhysicsSystem* Rigidbody::GetSystem() const {
    return m_System.Get();
}

void Rigidbody::Awake() {
    EnsureBody();
}

// Checked afresh on each call, because the system can go away between calls; the result should be
// used at once and not kept.
PhysicsWorld* Rigidbody::LiveWorld() const {
    PhysicsSystem* system = m_System.Get();
    if (system == nullptr || !system->GetWorld().IsBodyValid(m_Body)) {
        return nullptr;
    }
    return &system->GetWorld();
}

// Repeat calls return the same body while it is valid. With no system or no game object it returns
// a null id and leaves m_Body as it was.
BodyId Rigidbody::EnsureBody() {
    PhysicsSystem* system = m_System.Get();
    if (system == nullptr || GetGameObject() == nullptr) {
        return {};
    }
    PhysicsWorld& world = system->GetWorld();
    if (world.IsBodyValid(m_Body)) {
        return m_Body;
    }
    const Transform& transform = *GetTransform();
    m_Body = world.CreateBody(m_Settings, {transform.GetPosition(), transform.GetRotation()});
    // A new body has no history: clearing both flags keeps state from an earlier body from being
    // read as its own. The settings are then read back, since the world may have repaired what
    // CreateBody was given.
    m_WasLive = false;
    m_HasSyncedPose = false;
    RefreshSettings();
    return m_Body;
}

void Rigidbody::RefreshSettings() {
    if (PhysicsWorld* world = LiveWorld()) {
        m_Settings = world->GetBodySettings(m_Body);
    }
}

void Rigidbody::SetMass(float mass) {
    // Without a live body the raw value stays, so after SetMass(-1) before Awake, GetMass gives -1
    // until EnsureBody reads the settings back.
    m_Settings.Mass = mass;
    if (PhysicsWorld* world = LiveWorld()) {
        world->SetMass(m_Body, mass);
        RefreshSettings();
    }
}

void Rigidbody::SetDrag(float drag) {
    m_Settings.Drag = drag;
    if (PhysicsWorld* world = LiveWorld()) {
        world->SetDrag(m_Body, drag);
        RefreshSettings();
    }
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    m_Settings.AngularDrag = angularDrag;
    if (PhysicsWorld* world = LiveWorld()) {
        world->SetAngularDrag(m_Body, angularDrag);
        RefreshSettings();
    }
}

void Rigidbody::SetKinematic(bool kinematic) {
    m_Settings.IsKinematic = kinematic;
    // A kinematic body trails its transform by up to a step; once dynamic it starts from where the
    // transform is, not from where the last kinematic move left it.
    m_HasSyncedPose = false;
    if (PhysicsWorld* world = LiveWorld()) {
        world->SetKinematic(m_Body, kinematic);
    }
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_Settings.UseGravity = useGravity;
    if (PhysicsWorld* world = LiveWorld()) {
        world->SetUseGravity(m_Body, useGravity);
    }
}

void Rigidbody::SetConstraints(const BodyConstraints& constraints) {
    m_Settings.Constraints = constraints;
    if (PhysicsWorld* world = LiveWorld()) {
        world->SetConstraints(m_Body, constraints);
    }
}

glm::vec3 Rigidbody::GetVelocity() const {
    const PhysicsWorld* world = LiveWorld();
    return world != nullptr ? world->GetVelocity(m_Body) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (PhysicsWorld* world = LiveWorld()) {
        world->SetVelocity(m_Body, velocity);
    }
}

glm::vec3 Rigidbody::GetAngularVelocity() const {
    const PhysicsWorld* world = LiveWorld();
    return world != nullptr ? world->GetAngularVelocity(m_Body) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    if (PhysicsWorld* world = LiveWorld()) {
        world->SetAngularVelocity(m_Body, angularVelocity);
    }
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (PhysicsWorld* world = LiveWorld()) {
        world->AddForce(m_Body, force, mode);
    }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    // Recorded without touching the world, so it also works before the body exists; a second call
    // overwrites the first.
    m_PendingPosition = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    m_PendingRotation = rotation;
}

}  // namespace engine
