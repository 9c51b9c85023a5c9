#pragma once

#include "tools/sfx/AudioBuffer.h"
#include "tools/sfx/Random.h"

// The in-level sound effects (folder Sounds/). Each returns the raw mono mix; mastering brings it
// to level afterwards. The random source is the sound's own, seeded by the catalogue.
namespace sfx {

// Two canter strides (three hoof beats each) in 0.8 s; loops seamlessly.
AudioBuffer RenderHoofRun(Random& random);
// Fast rising-falling air swoosh for the 0.7 s dash, 0.5 s.
AudioBuffer RenderDashWhoosh(Random& random);
// Punchy body thud with a short metallic ring: the lance skewers an enemy.
AudioBuffer RenderLanceHit(Random& random);
// Light pop and whoomp as an enemy lands on the lance.
AudioBuffer RenderEnemyPick(Random& random);
// Heavy swing followed by tumbling thumps: the load is thrown off.
AudioBuffer RenderThrowOff(Random& random);
// Soft thud of a body on the ground.
AudioBuffer RenderEnemyLand(Random& random);
// Bright two-note coin chime.
AudioBuffer RenderCoinGain(Random& random);
// Short sparkle tick of one coin flying to the counter.
AudioBuffer RenderCoinFly(Random& random);
// Cheerful major jingle for a won level, just under 1.5 s.
AudioBuffer RenderLevelSuccess(Random& random);
// Short descending sting for a lost level.
AudioBuffer RenderLevelFailed(Random& random);
// Magical rising shimmer for unlocking a character.
AudioBuffer RenderUnlock(Random& random);

}  // namespace sfx
