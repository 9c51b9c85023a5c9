#pragma once

#include "engine/behavior/Decorator.h"

namespace engine::bt {

/// Runs its child again and again until a run fails, and then finishes with Failure. Each new run
/// starts on the tick after the previous one finished.
class UntilFailure : public Decorator {
protected:
    TaskStatus OnUpdate() override;
};

}  // namespace engine::bt
