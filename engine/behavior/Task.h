#pragma once

#include "engine/behavior/TaskFields.h"
#include "engine/behavior/TaskStatus.h"
#include "engine/scene/GameObject.h"

#include <string>
#include <string_view>
#include <utility>

namespace engine {
class Random;
class Time;
class Transform;
}  // namespace engine

namespace engine::bt {

class BehaviorTree;
class SharedVariable;

/// A node of a behaviour tree. Its tree (or its parent task) drives it through one run at a time:
/// OnStart when the run begins, OnUpdate on every tick of the run until it answers Success or
/// Failure, then OnEnd. A run that is cut short (a parent finishes early, the tree stops) still gets
/// its OnEnd, so OnStart and OnEnd always pair up. OnAwake comes once, before the first run.
///
/// Tasks are owned by their parent task, the root by its BehaviorTree. The owning object, its
/// components, the tree's clock, random source and variables are reachable from every callback.
class Task {
public:
    Task() = default;
    virtual ~Task();
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    /// The node's name from the tree asset (the type name by default); for logs.
    const std::string& GetName() const { return m_Name; }
    /// Renames the task (the loader uses the node's name).
    void SetName(std::string name) { m_Name = std::move(name); }

    /// The tree this task belongs to; null until it is given to one.
    BehaviorTree* GetTree() const { return m_Tree; }
    /// The object whose tree runs this task; null until the task belongs to a tree.
    engine::GameObject* GetGameObject() const;
    /// That object's transform; null until the task belongs to a tree.
    engine::Transform* GetTransform() const;
    /// The first T among the owning object's components, or null.
    template <class T>
    T* GetComponent() const {
        const engine::GameObject* object = GetGameObject();
        return object ? object->GetComponent<T>() : nullptr;
    }
    /// The tree's variable of that name, or null.
    SharedVariable* GetVariable(std::string_view name) const;

    /// True between the OnStart and the OnEnd of a run.
    bool IsRunning() const { return m_Running; }

    /// Lists the task's fields for tree assets and bindings; overrides call their base first, so
    /// that a derived task's fields follow those of its base.
    virtual void DeclareFields(TaskFields& fields);

    /// Child tasks, for tasks that have them (see ParentTask).
    virtual int GetChildCount() const { return 0; }
    /// The child at `index`, or null when out of range.
    virtual Task* GetChild(int index) const;
    /// How many children the task accepts; a tree asset outside this range does not load.
    virtual int MinChildren() const { return 0; }
    /// See MinChildren.
    virtual int MaxChildren() const { return 0; }

    /// Puts the task's fields back to their defaults (unbinding them) and forgets cached references.
    /// The tree never calls it by itself; it is for whoever reuses a task.
    virtual void OnReset() {}

protected:
    /// Once per task, just before the tree's first tick: the whole tree and the object's
    /// components are in place by then.
    virtual void OnAwake() {}
    /// At the start of each run.
    virtual void OnStart() {}
    /// On each tick of a run; Success or Failure ends the run. Succeeds at once by default.
    virtual TaskStatus OnUpdate() { return TaskStatus::Success; }
    /// At the end of each run, finished or cut short.
    virtual void OnEnd() {}

    /// The tree's clock, or null if it has none.
    const engine::Time* GetClock() const;
    /// Scaled game seconds since the clock began (stretched by slow motion, frozen at time scale 0);
    /// 0 without a clock.
    double GetGameTime() const;
    /// The tree's random source; every draw of a tree goes through it. Only from callbacks.
    engine::Random& GetRandom() const;

    /// Runs one tick of a child: starts its run if it is not running, updates it, and ends the run
    /// if it finished. For parent tasks.
    static TaskStatus TickChild(Task& child) { return child.Tick(); }
    /// Ends the child's run if it is running (its own running children first). For parent tasks.
    static void StopChild(Task& child) { child.Stop(); }

private:
    friend class BehaviorTree;

    TaskStatus Tick();
    void Stop();
    void Awake();
    // Parent tasks end their running children here, just before their own OnEnd.
    virtual void StopRunningChildren() {}

    std::string m_Name;
    BehaviorTree* m_Tree = nullptr;
    bool m_Running = false;
    bool m_Awoken = false;
};

}  // namespace engine::bt
