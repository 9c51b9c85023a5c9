#pragma once

#include "engine/core/Object.h"
#include "framework/core/Variable.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace framework {

/// Who calls a machine's Update each frame.
enum class FsmUpdate : std::uint8_t {
    /// The FsmManager's Update, with every other such machine.
    ByManager,
    /// Whoever created it (the procedure machine runs at its own place in the frame).
    ByOwner,
};

/// The part of a state machine that does not depend on its owner type: name, data variables and
/// lifecycle, as the FsmManager sees it. An engine::Object, so a Handle to a machine reads null
/// once it has been deleted.
class FsmBase : public engine::Object {
public:
    explicit FsmBase(std::string name) : m_Name(std::move(name)) {}

    /// The name given at creation (unique within its FsmManager).
    const std::string& Name() const { return m_Name; }
    /// The owner's type, which the machine's states are written for.
    virtual std::type_index OwnerType() const = 0;
    /// Number of states.
    virtual std::size_t StateCount() const = 0;
    /// True between Start and shutdown.
    virtual bool IsRunning() const = 0;
    /// True once shut down; a shut-down machine ignores every request.
    bool IsDestroyed() const { return m_Destroyed; }
    /// Seconds of game time since the current state was entered (0 when not running).
    virtual float CurrentStateTime() const = 0;

    /// Advances the current state by one frame. Machines created FsmUpdate::ByManager are updated by
    /// the manager and must not be updated by anyone else.
    virtual void Update(float elapsedSeconds, float realElapsedSeconds) = 0;
    /// Runs the current state's OnLeave(true), then every state's OnDestroy, and makes the machine
    /// inert. A machine owned by an FsmManager is shut down through FsmManager::DestroyFsm.
    virtual void Shutdown() = 0;

    /// True while one of this machine's states is executing a callback.
    bool IsBusy() const { return m_BusyDepth > 0; }
    /// Who updates this machine (ByOwner unless an FsmManager was told otherwise).
    FsmUpdate UpdateMode() const { return m_UpdateMode; }

    /// Stores a named value for the states to share; an empty name is logged and ignored.
    void SetData(std::string_view name, Variable data);
    /// The named value, or an empty Variable.
    Variable GetData(std::string_view name) const;
    /// True if a value is stored under the name.
    bool HasData(std::string_view name) const;
    /// Removes the named value; false if there was none.
    bool RemoveData(std::string_view name);

protected:
    // Marks the machine busy for the guard's lifetime, so that a destroy requested from inside a
    // callback defers the deletion until the callback has returned.
    class BusyScope {
    public:
        explicit BusyScope(FsmBase& fsm) : m_Fsm(fsm) { ++m_Fsm.m_BusyDepth; }
        ~BusyScope() { --m_Fsm.m_BusyDepth; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

    private:
        FsmBase& m_Fsm;
    };

    void MarkDestroyed() { m_Destroyed = true; }
    void ClearData() { m_Data.clear(); }

private:
    friend class FsmManager;

    std::string m_Name;
    std::unordered_map<std::string, Variable> m_Data;
    int m_BusyDepth = 0;
    bool m_Destroyed = false;
    FsmUpdate m_UpdateMode = FsmUpdate::ByOwner;
};

}  // namespace framework
