#pragma once

#include "framework/component/GameFrameworkComponent.h"

namespace tervane {

/// The rider's virtual-camera rig and the main camera's culling mask.
/// Registered from the start so that the registry is complete; its behaviour arrives with the
/// part of the game that uses it.
class CinemachineComponent final : public framework::GameFrameworkComponent {};

}  // namespace tervane
