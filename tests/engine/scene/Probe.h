#pragma once

#include "engine/scene/Behaviour.h"

#include <functional>
#include <string>
#include <vector>

namespace tervane::test {

/// A behaviour that writes "label.Callback" to a shared log for every lifecycle call and can run a
/// scripted action inside any of them.
class Probe : public engine::Behaviour {
public:
    using Action = std::function<void()>;

    Probe(std::string label, std::vector<std::string>& log) : m_Label(std::move(label)), m_Log(&log) {}

    Action onAwake, onEnable, onStart, onUpdate, onLateUpdate, onFixedUpdate, onDisable, onDestroy;

    const std::string& Label() const { return m_Label; }

protected:
    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("OnEnable", onEnable); }
    void Start() override { Record("Start", onStart); }
    void FixedUpdate() override { Record("FixedUpdate", onFixedUpdate); }
    void Update() override { Record("Update", onUpdate); }
    void LateUpdate() override { Record("LateUpdate", onLateUpdate); }
    void OnDisable() override { Record("OnDisable", onDisable); }
    void OnDestroy() override { Record("OnDestroy", onDestroy); }

private:
    void Record(const char* callback, const Action& action) {
        m_Log->push_back(m_Label + "." + callback);
        if (action) {
            action();
        }
    }

    std::string m_Label;
    std::vector<std::string>* m_Log;
};

/// Returns the log's contents and empties it.
inline std::vector<std::string> Drain(std::vector<std::string>& log) {
    std::vector<std::string> taken;
    taken.swap(log);
    return taken;
}

}  // namespace tervane::test
