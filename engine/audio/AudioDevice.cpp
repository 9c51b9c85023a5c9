#include "engine/audio/AudioDevice.h"

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SilentAudioDevice.h"

#include <spdlog/spdlog.h>

namespace engine {

std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless, const AudioDeviceSettings& settings) {
    if (headless) {
        return std::make_unique<SilentAudioDevice>(settings);
    }
    std::string error;
    if (std::unique_ptr<MixerAudioDevice> device = MixerAudioDevice::Open(settings, error)) {
        return device;
    }
    // A desktop without sound hardware is normal (CI, remote sessions): play on, silently.
    spdlog::info("Audio: no output device could be opened ({}); the game runs without sound", error);
    return std::make_unique<SilentAudioDevice>(settings);
}

}  // namespace engine
