#pragma once

namespace engine {

/// How `PhysicsWorld::AddForce` reads its vector.
enum class ForceMode {
    Force,          ///< newtons, applied over the next step
    Acceleration,   ///< metres per second squared over the next step, mass ignored
    Impulse,        ///< newton-seconds, changes the velocity at once
    VelocityChange  ///< metres per second, changes the velocity at once, mass ignored
};

}  // namespace engine
