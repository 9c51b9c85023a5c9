#pragma once

#include "engine/behavior/Decorator.h"

namespace engine::bt {

/// Runs its child again and again until a run succeeds, and then finishes with Success. Each new run
/// starts on the tick after the previous one finished.
class UntilSuccess : public Decorator {
protected:
    TaskStatus OnUpdate() override;
};

}  // namespace engine::bt
