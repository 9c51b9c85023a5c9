#pragma once

#include <glm/vec3.hpp>

namespace engine::bt {

/// Something that walks its object to a destination (a navigation agent, in the game). The
/// movement tasks find it with GetComponent on the tree's object, so implement it on a Behaviour
/// of that object. Positions and velocities are in world units (per second); angles in degrees.
class IMover {
public:
    virtual ~IMover() = default;

    /// Starts walking to `destination`; false when it cannot go there (nothing changes then).
    virtual bool SetDestination(const glm::vec3& destination) = 0;
    /// The destination last accepted (the position it stands on before any).
    virtual glm::vec3 GetDestination() const = 0;
    /// The current velocity.
    virtual glm::vec3 Velocity() const = 0;
    /// Top walking speed, world units per second.
    virtual void SetSpeed(float speed) = 0;
    /// Top turning speed, degrees per second.
    virtual void SetAngularSpeed(float degreesPerSecond) = 0;
    /// Holds the mover in place while true; the destination is kept.
    virtual void SetStopped(bool stopped) = 0;
    /// Distance left along the way to the destination (straight-line while a path is pending).
    virtual float RemainingDistance() const = 0;
    /// True from an accepted destination until the mover reaches it (a pending path counts).
    virtual bool HasPath() const = 0;
    /// Where the mover stands.
    virtual glm::vec3 Position() const = 0;
};

}  // namespace engine::bt
