#pragma once

#include "engine/behavior/Decorator.h"
#include "engine/behavior/Shared.h"

#include <cstdint>

namespace engine::bt {

/// Runs its child `count` times (or for ever), then succeeds; with `endOnFailure`, a failed run
/// ends it with Failure at once. A count of 0 or less succeeds without running the child. Each
/// new run of the child starts on the tick after the previous one finished, so a child that
/// finishes at once cannot spin a frame.
class Repeater : public Decorator {
public:
    void DeclareFields(TaskFields& fields) override;
    void OnReset() override;

protected:
    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    SharedInt m_Count{1};
    SharedBool m_RepeatForever{false};
    SharedBool m_EndOnFailure{false};
    std::int64_t m_Runs = 0;
};

}  // namespace engine::bt
