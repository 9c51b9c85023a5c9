#pragma once

#include "engine/scene/Behaviour.h"

namespace framework {

/// Base of every framework service component and of every game component: a behaviour on the
/// framework's entry object that lives for the whole run and is found by its type in the
/// component directory.
class GameFrameworkComponent : public engine::Behaviour {
public:
    ~GameFrameworkComponent() override = default;
};

}  // namespace framework
