#pragma once

#include "framework/fsm/FsmState.h"
#include "framework/fsm/IFsm.h"

namespace framework {

class ProcedureManager;

/// A procedure: one stage of the game's flow, run one at a time by the ProcedureManager's machine.
using ProcedureBase = FsmState<ProcedureManager>;

/// The procedure machine as a procedure sees it (procedure variables are its data).
using ProcedureOwner = IFsm<ProcedureManager>;

}  // namespace framework
