#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace framework {

// TODO(entities, scenes, forms): the scene service joins here with the level flow; until then the
// registry holds an empty component so that every accessor is filled.
class SceneComponent final : public GameFrameworkComponent {};

}  // namespace framework
