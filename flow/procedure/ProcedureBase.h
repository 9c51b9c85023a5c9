#pragma once

#include "engine/core/Object.h"
#include "framework/procedure/ProcedureBase.h"

namespace tervane {

using ProcedureOwner = framework::ProcedureOwner;

/// Base of the game's procedures. A procedure is an engine object so that it can travel as the
/// user data of the loads and forms it asks for, and recognise its own answers.
class ProcedureBase : public framework::ProcedureBase, public engine::Object {
public:
    /// Whether messages shown while this procedure runs must use the platform's native dialog,
    /// because the game's own forms may not be loaded yet.
    virtual bool UseNativeDialog() const = 0;
};

}  // namespace tervane
