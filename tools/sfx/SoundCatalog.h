#pragma once

#include "tools/sfx/AudioBuffer.h"
#include "tools/sfx/Random.h"
#include "tools/sfx/SoundChecker.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace sfx {

enum class SoundKind {
    // Mono, plays once, under 1.5 s, fades in and out.
    Effect,
    // Mono, under 1.5 s, repeats seamlessly.
    LoopEffect,
    // Stereo, 8 to 16 s, repeats seamlessly.
    MusicLoop,
};

// One file the tool makes. The folder and name are fixed: the game's sound tables refer to them.
struct SoundEntry {
    // Folder below the output root, e.g. "Sounds".
    std::string_view Folder;
    // File name without ".wav".
    std::string_view Name;
    SoundKind Kind = SoundKind::Effect;
    // Seed of the sound's own random source: changing it changes the file.
    std::uint64_t Seed = 0;
    // Raw mix, before mastering.
    AudioBuffer (*Render)(Random& random) = nullptr;
    // Fade at the end of a one-shot, seconds: long for the jingles whose room still rings.
    double FadeOutSeconds = 0.015;
};

// Every sound, in the order they are written and checked.
std::span<const SoundEntry> AllSounds();

// "<Folder>/<Name>.wav", relative to the output root.
std::filesystem::path RelativePath(const SoundEntry& entry);

// Format and length the file of entry must have.
SoundExpectation ExpectationOf(const SoundEntry& entry);

// Renders entry with its seed and masters it: the exact samples that go into its file.
AudioBuffer RenderMastered(const SoundEntry& entry);

}  // namespace sfx
