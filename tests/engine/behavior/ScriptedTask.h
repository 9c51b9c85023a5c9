#pragma once

#include "engine/behavior/Decorator.h"
#include "engine/behavior/Shared.h"
#include "engine/behavior/Task.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tervane::test {

/// A leaf task that answers from a script of statuses ('R' running, 'S' success, 'F' failure), one
/// per update, carried on across runs and repeating its last letter once used up. It writes
/// "<name>+" to the log on start and "<name>-" on end, and can run an action inside an update.
class ScriptedTask : public engine::bt::Task {
public:
    explicit ScriptedTask(std::vector<std::string>& log, std::string script = "S")
        : m_Log(&log), m_Script(std::move(script)) {}

    void DeclareFields(engine::bt::TaskFields& fields) override {
        Task::DeclareFields(fields);
        fields.Add("script", m_Script);
    }

    std::function<void()> onUpdate;
    int awakes = 0;

protected:
    void OnAwake() override { ++awakes; }
    void OnStart() override { m_Log->push_back(GetName() + "+"); }
    void OnEnd() override { m_Log->push_back(GetName() + "-"); }

    engine::bt::TaskStatus OnUpdate() override {
        if (onUpdate) {
            onUpdate();
        }
        const std::string script = m_Script.Get();
        const char letter = script.empty() ? 'S' : script[std::min(m_Step, script.size() - 1)];
        ++m_Step;
        switch (letter) {
            case 'R':
                return engine::bt::TaskStatus::Running;
            case 'F':
                return engine::bt::TaskStatus::Failure;
            default:
                return engine::bt::TaskStatus::Success;
        }
    }

private:
    std::vector<std::string>* m_Log;
    engine::bt::SharedString m_Script;
    std::size_t m_Step = 0;
};

/// A decorator that passes its child's status through and logs its own start and end like
/// ScriptedTask, to show the order in which nested runs end.
class TracingDecorator : public engine::bt::Decorator {
public:
    explicit TracingDecorator(std::vector<std::string>& log) : m_Log(&log) {}

protected:
    void OnStart() override { m_Log->push_back(GetName() + "+"); }
    void OnEnd() override { m_Log->push_back(GetName() + "-"); }
    engine::bt::TaskStatus OnUpdate() override {
        return GetDecorated() ? TickChild(*GetDecorated()) : engine::bt::TaskStatus::Failure;
    }

private:
    std::vector<std::string>* m_Log;
};

}  // namespace tervane::test
