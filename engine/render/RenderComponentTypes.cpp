/*
 * Connects component names in asset data to the code that creates those components. For each name
 * the registry receives a callback that parses the settings with the FromJson overload for their
 * type, then adds the component to the target object.
 */
#include "engine/render/RenderComponentTypes.h"

#include "engine/asset/ComponentRegistry.h"
#include "engine/asset/PrefabReadContext.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/scene/GameObject.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {
// Each component reads its whole settings object; an error names the field inside it, and the
// context puts the asset and the component's path in front.
template <class TComponent, class TSettings>
void RegisterSettingsComponent(ComponentRegistry& registry, const char* name) {
    // The lambda captures nothing: both types are fixed by the template, so it doesn't depend on
    // anything from this call staying alive.
    registry.Register(name,
                      [](GameObject& target, const nlohmann::json& settings, PrefabReadContext& context) {
                          TSettings read;
                          std::string error;
                          // Parsing finishes before the object is touched, so bad settings add an
                          // error but no component.
                          if (!FromJson(settings, read, error)) {
                              context.AddError(error);
                              return false;
                          }
                          target.AddComponent<TComponent>(read);
                          return true;
                      });
}
}  // namespace

void RegisterRenderComponentTypes(ComponentRegistry& registry) {
    RegisterSettingsComponent<MeshRenderer, MeshRendererSettings>(registry, "MeshRenderer");
    RegisterSettingsComponent<Camera, CameraSettings>(registry, "Camera");
    RegisterSettingsComponent<Light, LightSettings>(registry, "Light");
    RegisterSettingsComponent<ParticleSystem, ParticleSystemSettings>(registry, "ParticleSystem");
    // The registered name follows the settings type here, not the component class, and asset data
    // has to use that name.
    RegisterSettingsComponent<SceneRenderSettings, RenderSettings>(registry, "RenderSettings");
}

}  // namespace engine
