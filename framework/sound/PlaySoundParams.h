#pragma once

namespace framework {

/// How one sound plays. Plain data; out-of-range values are clamped when the sound starts.
struct PlaySoundParams {
    /// Start offset into the clip in seconds; a loop wraps it, a one-shot starting past its end fails.
    float Time = 0.0f;
    /// Silences this sound alone, whatever its group says.
    bool MuteInSoundGroup = false;
    /// Repeat until stopped.
    bool Loop = false;
    /// When every agent of the group is busy, a sound may take the agent of one with a lower priority.
    int Priority = 0;
    /// This sound's own gain 0..1, multiplied by its group's volume.
    float VolumeInSoundGroup = 1.0f;
    /// Seconds to ramp up from silence when it starts; 0 starts at full volume.
    float FadeInSeconds = 0.0f;
    /// Playback speed and pitch factor. Kept on the sound for later; the devices do not resample yet.
    float Pitch = 1.0f;
    /// Stereo position: -1 full left, 0 centre, 1 full right.
    float PanStereo = 0.0f;
    /// 0 ignores distance, 1 fully attenuates by the distance to the listener (sounds with a position only).
    float SpatialBlend = 0.0f;
    /// Distance in world units at which a fully spatial sound falls silent (linear roll-off from 0).
    float MaxDistance = 100.0f;
    /// Kept on the sound for later; no doppler shift is applied yet.
    float DopplerLevel = 1.0f;
};

}  // namespace framework
