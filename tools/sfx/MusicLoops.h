#pragma once

#include "tools/sfx/AudioBuffer.h"
#include "tools/sfx/Random.h"

// The music (folder Music/): stereo loops whose end runs straight into their start.
namespace sfx {

// Relaxed, warm waltz for the menu: F major, 100 bpm, 8 bars of 3/4 (14.4 s).
AudioBuffer RenderMenuLoop(Random& random);
// Energetic galloping loop for a level: D major, 140 bpm, 8 bars of 4/4 (about 13.7 s).
AudioBuffer RenderLevelLoop(Random& random);

}  // namespace sfx
