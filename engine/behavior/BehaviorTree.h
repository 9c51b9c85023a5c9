#pragma once

#include "engine/behavior/SharedVariable.h"
#include "engine/behavior/Task.h"
#include "engine/behavior/TaskStatus.h"
#include "engine/behavior/TreeAsset.h"
#include "engine/behavior/VariableType.h"
#include "engine/random/Random.h"
#include "engine/scene/Behaviour.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Time;
}  // namespace engine

namespace engine::bt {

/// The component that runs a behaviour tree for its object: it owns the tasks and the variable
/// table, and ticks the root once per frame from its Update while the tree runs.
///
/// Running: EnableBehavior starts a stopped tree (the root starts on the next tick) or resumes a
/// paused one. With StartWhenEnabled (the default) the tree also starts by itself at the first
/// update after the component becomes active and enabled. A finished run stops the tree, or, with
/// RestartWhenComplete, starts again on the next tick. DisableBehavior stops the tree, ending every
/// running task, or with `pause` just stops ticking it. Disabling or destroying the object (or the
/// component) stops it too. A stop asked for during a tick takes effect when that tick returns.
class BehaviorTree : public engine::Behaviour {
public:
    /// A tree reading game time from `clock` and drawing from `random`; both are observed, must
    /// outlive the component, and may be given later. Without a clock timed tasks never advance;
    /// without a random source the tree draws from its own, seeded with 0.
    explicit BehaviorTree(const engine::Time* clock = nullptr, engine::Random* random = nullptr);
    ~BehaviorTree() override;

    /// Observes `clock` from now on; null leaves timed tasks frozen.
    void SetClock(const engine::Time* clock) { m_Clock = clock; }
    /// The injected clock, or null.
    const engine::Time* GetClock() const { return m_Clock; }
    /// Draws from `random` from now on; null goes back to the tree's own source.
    void SetRandom(engine::Random* random) { m_Random = random; }
    /// The injected random source, or the tree's own.
    engine::Random& GetRandom() const { return m_Random ? *m_Random : m_OwnRandom; }

    /// Replaces the tasks and variables with new ones built from `asset` and takes its name and
    /// start flags; the tree is stopped first and then starts as if just enabled. A node the
    /// asset's registry cannot build leaves the tree empty (error log). Refused during a tick.
    void SetTreeAsset(const TreeAsset& asset);
    /// Replaces the tasks with a tree built in code (variables stay); otherwise like SetTreeAsset.
    /// Fields bound by name resolve against the variables now and whenever a variable is added.
    void SetRootTask(std::unique_ptr<Task> root);
    /// The root task, or null.
    Task* GetRootTask() const { return m_Root.get(); }

    /// The asset's name (empty for a tree built in code); for logs.
    const std::string& GetTreeName() const { return m_TreeName; }
    /// Renames the tree in logs.
    void SetTreeName(std::string name) { m_TreeName = std::move(name); }

    /// Starts the tree if stopped, resumes it if paused. It ticks while the component is active and
    /// enabled.
    void EnableBehavior();
    /// Stops the tree, ending its running tasks; with `pause` keeps them running but stops ticking.
    void DisableBehavior(bool pause = false);
    /// True while started and neither paused nor stopped.
    bool IsRunning() const;
    /// True while paused by DisableBehavior(true).
    bool IsPaused() const { return m_State == State::Paused; }
    /// How the latest finished run of the root ended; nothing before the first.
    std::optional<TaskStatus> GetLastStatus() const { return m_LastStatus; }

    /// Whether the tree starts by itself when the component becomes enabled; true by default.
    bool GetStartWhenEnabled() const { return m_StartWhenEnabled; }
    /// Takes effect at the next enabling (or new tree).
    void SetStartWhenEnabled(bool start) { m_StartWhenEnabled = start; }
    /// Whether a finished run starts again on the next tick; false by default.
    bool GetRestartWhenComplete() const { return m_RestartWhenComplete; }
    /// Takes effect when the current run finishes.
    void SetRestartWhenComplete(bool restart) { m_RestartWhenComplete = restart; }

    /// The variable of that name, or null.
    SharedVariable* GetVariable(std::string_view name) const;
    /// Every variable in the order added.
    const std::vector<std::unique_ptr<SharedVariable>>& GetVariables() const { return m_Variables; }
    /// Sets the variable's value, adding the variable if there is none of that name. A value of
    /// another type than the variable's is refused (warning, false).
    bool SetVariableValue(std::string_view name, const VariableValue& value);
    /// Typed forms of the above.
    bool SetVariableValue(std::string_view name, float value);
    bool SetVariableValue(std::string_view name, int value);
    bool SetVariableValue(std::string_view name, bool value);
    bool SetVariableValue(std::string_view name, const glm::vec3& value);
    /// Held weakly: reads as null once the object is destroyed.
    bool SetVariableValue(std::string_view name, engine::GameObject* value);
    bool SetVariableValue(std::string_view name, std::string value);
    bool SetVariableValue(std::string_view name, const char* value);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    enum class State { Stopped, Running, Paused };

    void Tick();
    void StopTasks();
    void Stop();
    // Gives every task its tree and resolves the bindings; `report` logs those that fail.
    void Adopt(bool report);
    void ResolveBindings(bool report);
    void ForEachTask(const std::function<void(Task&)>& visit) const;
    std::unique_ptr<Task> Build(const TreeAsset& asset, const TreeAsset::Node& node, const std::string& path);
    std::string Describe() const;

    const engine::Time* m_Clock = nullptr;
    engine::Random* m_Random = nullptr;
    mutable engine::Random m_OwnRandom{0};
    std::unique_ptr<Task> m_Root;
    std::vector<std::unique_ptr<SharedVariable>> m_Variables;
    std::string m_TreeName;
    State m_State = State::Stopped;
    std::optional<TaskStatus> m_LastStatus;
    bool m_StartWhenEnabled = true;
    bool m_RestartWhenComplete = false;
    bool m_StartPending = false;
    bool m_Ticking = false;
    bool m_StopAfterTick = false;
    bool m_TasksAwoken = false;
    bool m_ReportedNoClock = false;
};

}  // namespace engine::bt
