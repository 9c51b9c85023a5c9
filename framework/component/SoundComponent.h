#pragma once

#include "framework/component/GameFrameworkComponent.h"
#include "framework/sound/SoundManager.h"

namespace framework {

/// The sound player as a service: named sound groups with mute and volume, sounds loaded through
/// the resource loader and played on the engine's audio device (silent when headless).
class SoundComponent final : public GameFrameworkComponent, public SoundManager {
public:
    using SoundManager::SoundManager;
    using SoundManager::Update;
};

}  // namespace framework
