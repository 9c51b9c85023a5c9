#pragma once

namespace engine {

/// How one navigation agent moves. Distances are world units, times seconds, angles degrees.
struct NavAgentSettings {
    /// Radius kept clear of other agents.
    float Radius = 0.5f;
    /// Height, used to find the agent's footing on the mesh.
    float Height = 2.0f;
    /// Top speed along its path, units per second.
    float Speed = 3.5f;
    /// How fast it may speed up or slow down, units per second squared.
    float Acceleration = 8.0f;
    /// Fastest turn of its facing, degrees per second.
    float AngularSpeed = 120.0f;
    /// It counts as arrived, and halts, this far from its destination.
    float StoppingDistance = 0.0f;
    /// Slow down ahead of the destination so as to come to rest on it; otherwise keep full speed up to it.
    bool AutoBraking = true;
};

}  // namespace engine
