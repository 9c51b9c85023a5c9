#pragma once

#include "flow/procedure/ProcedureBase.h"

namespace tervane {

/// Clears the world (sounds, entities, the "Default" forms, scenes, the game speed) and loads the
/// scene named by the procedure variable "NextSceneId"; then goes on to the menu (scene 1) or the
/// main procedure. A missing scene row or a failed load keeps the game here.
class ProcedureChangeScene final : public ProcedureBase {
public:
    static constexpr int MenuSceneId = 1;

    bool UseNativeDialog() const override { return false; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;

private:
    bool m_ChangeToMenu = false;
    bool m_IsChangeSceneComplete = false;
};

}  // namespace tervane
