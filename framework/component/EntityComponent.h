#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace framework {

// TODO(entities, scenes, forms): the entity service joins here with the level flow; until then the
// registry holds an empty component so that every accessor is filled.
class EntityComponent final : public GameFrameworkComponent {};

}  // namespace framework
