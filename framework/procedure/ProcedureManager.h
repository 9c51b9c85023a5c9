#pragma once

#include "engine/core/Object.h"
#include "framework/core/Variable.h"
#include "framework/procedure/ProcedureBase.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace framework {

class FsmManager;

/// Runs the game's procedures one at a time on a state machine kept by the FsmManager.
///
/// The procedure machine is not updated by FsmManager::Update: the frame updates the state
/// machines before the entities and the current procedure after them, so the frame calls this
/// manager's Update at that later point. A procedure that changes to another one inside its
/// OnUpdate has the new one entered in that call and first updated in the next frame.
///
/// Procedure variables ("NextSceneId", "GameMode") are the machine's data and survive changes of
/// procedure. Either manager may be destroyed first: whichever goes first shuts the procedures down.
class ProcedureManager {
public:
    /// Name under which the procedure machine is kept by the FsmManager.
    static constexpr std::string_view FsmName = "Procedure";

    ProcedureManager() = default;
    /// Shuts the procedures down if Shutdown was not called.
    ~ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    /// Creates the procedure machine; every procedure gets OnInit, in order. False (logged) if
    /// already initialised or the machine cannot be made (no procedures, two of one type, name taken).
    bool Initialize(FsmManager& fsmManager, std::vector<std::unique_ptr<ProcedureBase>> procedures);
    /// True between a successful Initialize and Shutdown.
    bool IsInitialized() const;

    /// Enters the first procedure; false (logged) if not initialised, already started or unknown type.
    bool StartProcedure(std::type_index type);
    /// Typed form of StartProcedure.
    template <class T>
    bool StartProcedure() {
        return StartProcedure(std::type_index(typeid(T)));
    }

    /// The running procedure, or null.
    ProcedureBase* CurrentProcedure() const;
    /// Seconds of game time since the current procedure was entered (0 if none).
    float CurrentProcedureTime() const;

    /// The procedure of exactly type T, or null.
    template <class T>
    T* GetProcedure() const {
        ProcedureOwner* fsm = Machine();
        return fsm ? fsm->template GetState<T>() : nullptr;
    }
    /// True if a procedure of exactly type T was registered.
    template <class T>
    bool HasProcedure() const {
        return GetProcedure<T>() != nullptr;
    }

    /// Procedure variables; ignored (logged) before Initialize, reads give an empty Variable.
    void SetData(std::string_view name, Variable data);
    Variable GetData(std::string_view name) const;
    bool HasData(std::string_view name) const;
    bool RemoveData(std::string_view name);

    /// Updates the current procedure once; call once per frame after the entities.
    void Update(float elapsedSeconds, float realElapsedSeconds);

    /// Destroys the machine: the current procedure's OnLeave(true), then every OnDestroy.
    void Shutdown();

private:
    ProcedureOwner* Machine() const;

    FsmManager* m_FsmManager = nullptr;
    // A handle, so that a machine destroyed behind this manager's back reads as gone.
    engine::Handle<ProcedureOwner> m_Fsm;
};

}  // namespace framework
