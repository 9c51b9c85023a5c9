#pragma once

namespace engine {

class ComponentRegistry;
class Time;

/// Registers the camera system's components as prefab and scene component types: "CameraBrain"
/// (on the main camera; its blends and damping read frame time from `time`, which must outlive
/// every brain) and "VirtualCamera". Their fields are those of CameraBrainSettings and
/// VirtualCameraSettings; the follow and look-at targets are set by code.
void RegisterCameraComponentTypes(ComponentRegistry& registry, const Time& time);

}  // namespace engine
