/*
 * Connects the two camera component names to code that parses their JSON settings and applies
 * them. Both report a parse error to the context and return false without applying anything.
 */
#include "engine/camera/CameraComponentTypes.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraBrainSettings.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/VirtualCameraSettings.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

void RegisterCameraComponentTypes(ComponentRegistry& registry, const Time& time) {
    // The brain's constructor needs `time`, so this callback adds the component itself. It
    // captures `time` by reference and may run long after this function returns.
    registry.Register("CameraBrain", [&time](GameObject& target, const nlohmann::json& settings,
                                             PrefabReadContext& context) {
        CameraBrainSettings read;
        std::string error;
        // Parsed before AddComponent, so bad settings leave no brain on the object.
        if (!CameraBrainSettings::FromJson(settings, read, error)) {
            context.AddError(error);
            return false;
        }
        target.AddComponent<CameraBrain>(time)->Apply(read);
        return true;
    });
    registry.Register<VirtualCamera>(
        "VirtualCamera",
        [](VirtualCamera& camera, const nlohmann::json& settings, PrefabReadContext& context) {
            VirtualCameraSettings read;
            std::string error;
            if (!VirtualCameraSettings::FromJson(settings, read, error)) {
                context.AddError(error);
                return false;
            }
            camera.Apply(read);
            return true;
        });
}

}  // namespace engine
