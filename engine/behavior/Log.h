#pragma once

#include "engine/behavior/Shared.h"
#include "engine/behavior/Task.h"

namespace engine::bt {

/// Writes `text` to the log (as an error with `logError`, else as information), prefixed with
/// the owning object's name, and succeeds.
class Log : public Task {
public:
    void DeclareFields(TaskFields& fields) override;
    void OnReset() override;

protected:
    TaskStatus OnUpdate() override;

private:
    SharedString m_Text;
    SharedBool m_LogError{false};
};

}  // namespace engine::bt
