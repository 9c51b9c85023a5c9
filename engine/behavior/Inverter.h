#pragma once

#include "engine/behavior/Decorator.h"

namespace engine::bt {

/// Runs its child once and answers the opposite: Success for its Failure and Failure for its
/// Success.
class Inverter : public Decorator {
protected:
    TaskStatus OnUpdate() override;
};

}  // namespace engine::bt
