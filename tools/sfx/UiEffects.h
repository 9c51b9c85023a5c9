#pragma once

#include "tools/sfx/AudioBuffer.h"
#include "tools/sfx/Random.h"

// The interface sounds (folder UI/UISounds/): short and light, so they sit under the game's own.
namespace sfx {

// A crisp short click.
AudioBuffer RenderButtonClick(Random& random);
// Two rising tones: a switch flipped.
AudioBuffer RenderToggle(Random& random);
// A soft whoosh rising as a panel slides in.
AudioBuffer RenderPanelOpen(Random& random);
// A soft whoosh falling as a panel slides away.
AudioBuffer RenderPanelClose(Random& random);

}  // namespace sfx
