#pragma once

#include "flow/procedure/ProcedureBase.h"

namespace tervane {

/// Chooses the resource path: the editor's assets, the package's, or the updatable chain.
/// The game ships in package mode, so this always goes on to the resource initialisation.
class ProcedureSplash final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace tervane
