#pragma once

#include "flow/procedure/ProcedureBase.h"

namespace tervane {

/// Initialises the package's resources, then goes on to the preload.
class ProcedureInitResources final : public ProcedureBase {
public:
    bool UseNativeDialog() const override { return true; }

protected:
    void OnEnter(ProcedureOwner& procedureOwner) override;
    void OnUpdate(ProcedureOwner& procedureOwner, float elapseSeconds, float realElapseSeconds) override;

private:
    bool m_InitResourcesComplete = false;
};

}  // namespace tervane
